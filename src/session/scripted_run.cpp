/*
 * Assembles a Trainer, its scripted device, desktop and virtual clock into a run driven by
 * scenario text. The replay flag decides which desktop the Trainer talks to, whether a missing end
 * line is supplied and where dialog and answer lines go.
 */
#include "session/scripted_run.h"

#include "files/utf8_path.h"
#include "session/program_events.h"

namespace velorin {

ScriptedRunSetup replay_setup(const SessionHeader& header, std::filesystem::path data_folder, Regional regional) {
    ScriptedRunSetup setup;
    setup.data_folder = std::move(data_folder);
    setup.regional = std::move(regional);
    setup.ai7_volts = header.ai7_volts;
    setup.start = header.start;
    setup.route_seed = header.route_seed;
    setup.replay = true;
    return setup;
}

// Members are built in the order the class declares them: replay comes before the trainer that
// depends on it, and the clock follows the trainer it is given.
ScriptedRun::ScriptedRun(const ScriptedRunSetup& setup)
    : replay(setup.replay),
      replay_desktop(records, setup.data_folder),
      trainer(device, replay ? static_cast<Desktop&>(replay_desktop) : records, setup.regional, setup.data_folder, program_events()),
      clock(trainer) {
    device.ai7_volts = setup.ai7_volts;
    if (setup.start) records.start_time = *setup.start;
    trainer.route_seed = setup.route_seed;
#ifdef VELORIN_WORKBOOK_READER
    trainer.workbook_reader = &workbook_reader;
#endif
    // The lambda holds this object's address, which stays valid because the class cannot be
    // copied.
    records.now_ms = [this] { return clock.now_ms(); };
}

std::vector<ScenarioEvent> ScriptedRun::events(const std::string& text) const {
    std::vector<ScenarioEvent> events = parse_scenario(replay ? log_with_end_line(text) : text);
    check_scenario_targets(events, trainer);
    return events;
}

void ScriptedRun::answer_from_scenario(ScenarioPlayer::Hooks& hooks) {
    if (replay) {
        hooks.dialog = [this](const ScenarioEvent& e) {
            replay_desktop.choose(e.target == "cancel" ? std::nullopt : std::optional<std::string>(e.target));
        };
        hooks.answer = [this](Answer a) { replay_desktop.answer(a); };
        return;
    }
    hooks.dialog = [this](const ScenarioEvent& e) {
        if (e.target == "cancel") {
            records.dialog_results.emplace_back(std::nullopt);
        } else {
            // A relative "out.txt" becomes data_dir/out.txt, while an absolute path is queued as
            // given.
            const std::filesystem::path p = path_from_utf8(e.target);
            records.dialog_results.emplace_back(utf8_of(p.is_relative() ? trainer.data_dir / p : p));
        }
    };
    hooks.answer = [this](Answer a) { records.answers.push_back(a); };
}

}  // namespace velorin
