/*
 * Takes a run from its levels file to a working main window, and back to a levels file at the end.
 * start_up settles levels and language first, since the messages and labels need them, then uses
 * its first write to the panel as the test for a device, and starts the timers last. shut_down
 * goes the other way: subsystems, panel, timers and windows, then the file. What it has to report
 * is collected as notes and shown one at a time, and the run finishes after the last answer.
 */
#include "app/startup.h"

#include <array>
#include <cmath>
#include <iostream>
#include <system_error>
#include <utility>
#include <vector>

#include "app/apply_texts.h"
#include "app/event_table.h"
#include "app/lamps.h"
#include "app/language.h"
#include "app/level_sliders.h"
#include "app/levels_file.h"
#include "app/trainer.h"
#include "app/window_writers.h"
#include "files/utf8_path.h"
#include "sim/battery.h"
#include "texts/messages.h"

namespace velorin {

namespace {

// The starting zero level in volts, which start_up corrects with a reading from the panel.
constexpr double kAnalogZeroDefault = 2.508;

struct NoConnectionMessage {
    const char* text;
    const char* title;
};
// Indexed by the language number without a range check, so the order of the entries is fixed and
// the language must lie between 0 and 4.
constexpr std::array<NoConnectionMessage, 5> kNoConnection{{
    {"Sin conexión con el panel Velorin ", "Motor híbrido Velorin"},
    {"Non connecté au pupitre Velorin ", "Moteur hybride Velorin"},
    {"Ez dago konexiorik Velorin panelarekin", "Velorin motor hibridoa"},
    {"No conection with Velorin panel", "Velorin Hybrid Engine"},
    {"Sem conexão com a Velorin painel", "Velorin Hybrid Engine"},
}};

// Gives an empty text when there is no problem; the cases that have a detail pass it on as the
// reason.
std::string levels_problem_text(const LevelsRead& read, int language) {
    switch (read.problem) {
        case LevelsProblem::Missing: return message_text("levels_missing", language);
        case LevelsProblem::Unreadable: return message_text("levels_unreadable", language, {{"reason", read.detail}});
        case LevelsProblem::NotThreeNumbers: return message_text("levels_not_three_numbers", language);
        case LevelsProblem::BatteryOutOfRange: return message_text("levels_battery_range", language);
        case LevelsProblem::FuelOutOfRange: return message_text("levels_fuel_range", language);
        case LevelsProblem::LanguageOutOfRange: return message_text("levels_language_range", language);
        case LevelsProblem::None: break;
    }
    return {};
}

// The start-up message about a levels file that cannot be used, saying
// where a damaged one was kept.
std::string levels_message(const LevelsRead& read, const std::filesystem::path& path, const SetAside& aside,
                           int language) {
    // At most one sentence is added about the old file: where it was kept, or why it could not be.
    // A missing file has nothing to keep and gets neither.
    std::string text = message_text("levels_unusable", language,
                                    {{"file", utf8_of(path)}, {"problem", levels_problem_text(read, language)}});
    if (!aside.kept.empty())
        text += " " + message_text("levels_kept_aside", language, {{"kept", utf8_of(aside.kept.filename())}});
    else if (!aside.failure.empty())
        text += " " + message_text("levels_not_kept_aside", language, {{"reason", aside.failure}});
    return text;
}

// What kept the driver from loading, in the class's language.
std::string driver_problem_text(const DriverProblem& problem, int language) {
    // The causes are tried from the most specific: a library that does not suit this host, then
    // one that did not load, and last one that loaded but lacks a function.
    if (const auto& mismatch = problem.host_mismatch)
        return message_text(mismatch->library_is_32bit ? "driver_needs_32bit_host" : "driver_not_windows_library",
                            language,
                            {{"library", problem.library}, {"host64", mismatch->host64}, {"host32", mismatch->host32}});
    if (problem.missing_function.empty())
        return message_text("driver_not_loaded", language,
                            {{"library", problem.library}, {"reason", problem.loader_reason}});
    return message_text("driver_missing_function", language,
                        {{"library", problem.library},
                         {"function", problem.missing_function},
                         {"reason", problem.loader_reason}});
}

// The no-connection message, with what kept the driver from loading.
std::string no_connection_text(const PanelDevice& device, int language) {
    std::string text = kNoConnection[static_cast<size_t>(language)].text;
    // Without a driver problem the plain message stands alone, as when the driver is there but no
    // panel answers.
    const auto problem = device.driver_problem();
    if (!problem) return text;
    const std::string detail = driver_problem_text(*problem, language);
    // The detail also goes to the error stream, in the same language as the message.
    std::cerr << "velorin: " << detail << "\n";
    return text + "\n\n" + detail;
}

// The shutdown's messages one after the other; the run ends after the last.
void tell_then_finish(Trainer& t, std::vector<ShutdownNote> notes) {
    // This is the end of the chain and also the case of a shutdown with nothing to report: the run
    // finishes without a message.
    if (notes.empty()) {
        t.finish();
        return;
    }
    const ShutdownNote first = notes.front();
    notes.erase(notes.begin());
    // The next message is asked for only from the answer to this one, with the remaining notes
    // held by the callback. It keeps a reference to t, so the trainer must outlive a message still
    // waiting for its answer.
    t.desktop.message(t.text(105), first.text, MessageButtons::Ok, first.icon,
                      [&t, rest = std::move(notes)](Answer) { tell_then_finish(t, rest); });
}

}  // namespace

void start_up(Trainer& t) {
    auto& s = t.s;
    const std::filesystem::path levels_path = t.data_dir / kLevelsFileName;

    // A file that cannot be used as a whole is not used at all: the run
    // starts with full levels rather than with half-read ones.
    const LevelsRead read = read_levels_file(levels_path);
    s.battery_wh = read.levels.battery_wh;
    s.fuel_litres = read.levels.fuel_litres;
    t.language = read.levels.language;

    std::error_code ec;
    // Settled before the first message, which is already shown in this language. If looking for
    // the marker file fails, it counts as absent.
    t.language = choose_language(t.regional.language_name,
                                 std::filesystem::exists(t.data_dir / kBasqueMarkerFileName, ec));
    if (read.problem != LevelsProblem::None) {
        // What could not be used is kept, and the shutdown writes a new file.
        const SetAside aside = is_damaged(read.problem) ? set_aside_levels_file(levels_path) : SetAside{};
        // The answer changes nothing and start-up does not wait for it, so the steps below may run
        // while the message is still open.
        t.desktop.message(TextTable::built_in().text(t.language, 105),
                          levels_message(read, levels_path, aside, t.language), MessageButtons::Ok,
                          MessageIcon::Error, [](Answer) {});
    }

    apply_texts(t);
    // Follows the loading of the levels, so that the sliders start where the run does.
    set_level_sliders(t.principal, s.battery_wh, s.fuel_litres);

    s.analog_zero_volts = static_cast<float>(kAnalogZeroDefault);
    // The first write doubles as the check for a panel. Only kNoDeviceError stops the start; the
    // text for any other code is kept and start-up goes on.
    const int code = t.device.write_analog_outputs(s.analog_zero_volts, s.analog_zero_volts);
    t.panel_error_text = t.device.error_text(code);
    if (code == kNoDeviceError) {
        // Returns before the main window is shown or a timer started, so the message is all that
        // is left, and its answer ends the run.
        t.desktop.message(kNoConnection[static_cast<size_t>(t.language)].title, no_connection_text(t.device, t.language),
                          MessageButtons::Ok, MessageIcon::Error, [&t](Answer) { t.finish(); });
        return;
    }

    switch_off_all_lines(t);

    float reading = 0;
    // Read after the default level has been put out, because the correction below starts from that
    // level.
    t.device.read_analog_input(7, reading);
    s.analog_zero_volts = reading;
    // A quarter of the reading is taken off the default: a reading of 0.4 gives 2.508 - 0.1 =
    // 2.408 V, and a reading of 0 leaves 2.508 V. The same value is put out again at shutdown.
    s.analog_zero_volts = static_cast<float>(kAnalogZeroDefault - static_cast<double>(reading) / 4);
    t.device.write_analog_outputs(s.analog_zero_volts, s.analog_zero_volts);

    battery::refresh_percent(s);
    s.gear = Gear::P;
    t.principal.Timer_freno_aceleracion.stop();
    // Keeps the fuel at the start of the run apart from fuel_litres, which may change later.
    s.fuel_start_litres = s.fuel_litres;

    draw_nomogram(t);
    draw_dashboard(t);
    t.principal.visible = true;
    // The timers start last, so no tick can find the levels, the gear or the drawings half
    // prepared.
    t.principal.Timer1.start();
    t.principal.Cuenta_segundos.start();
}

// A call after the run has finished does nothing, so the levels file is not written again.
void shut_down(Trainer& t) {
    if (t.finished()) return;
    // First of all, while every window holds what it showed: what each
    // subsystem keeps or ends (a test nobody exported, an exercise running).
    std::vector<ShutdownNote> notes;
    // The steps run in the order of their table, and their notes are shown in that same order.
    for (ShutdownStep step : t.events.shutting_down)
        if (auto note = step(t)) notes.push_back(std::move(*note));
    switch_off_all_lines(t);
    t.device.write_analog_outputs(t.s.analog_zero_volts, t.s.analog_zero_volts);

    const std::filesystem::path levels_path = t.data_dir / kLevelsFileName;
    // The values are copied after the shutdown steps have run, so whatever those steps changed is
    // what gets saved.
    const Levels levels{t.s.battery_wh, t.s.fuel_litres, t.language};
    // The run is over whatever the answer: all windows close and the timers
    // stop before anything is reported.
    for (ui::Timer* timer : t.timers()) timer->stop();
    for (ui::WindowModel* w : t.windows()) w->visible = false;
    // A failed save does not stop the shutdown; its note goes last, after those of the subsystems.
    if (auto failure = write_levels_file(levels_path, levels))
        notes.push_back({message_text("levels_not_saved", t.language,
                                      {{"file", utf8_of(levels_path)}, {"reason", *failure}}),
                         MessageIcon::Error});
    tell_then_finish(t, std::move(notes));
}

}  // namespace velorin
