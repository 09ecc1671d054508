#pragma once
// The program driven by scenario lines in virtual time, with a scripted
// device and no display: velorin-sim's run of a scenario or of a session log,
// and the windows' replay of a log, are set up here alike. A replay takes
// what the scenario lines cannot carry from the log's header, and answers its
// message boxes and file dialogs when the log's lines do.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/regional.h"
#include "app/scripted_desktop.h"
#include "app/trainer.h"
#include "app/virtual_clock.h"
#include "panel/scripted_device.h"
#include "session/replay_desktop.h"
#include "session/scenario_player.h"
#include "session/session_log.h"
#ifdef VELORIN_WORKBOOK_READER
#include "workbook_reader/xlsx_reader.h"
#endif

namespace velorin {

struct ScriptedRunSetup {
    std::filesystem::path data_folder;  // where the program reads and writes its files
    Regional regional;
    float ai7_volts = 0;               // the analog-zero reading of AI7
    std::optional<LocalTime> start;    // the local time at virtual time 0; nothing: the scripted desktop's
    // The random route tables take seeds route_seed, route_seed + 1, ...: a
    // scenario draws the same routes on every run, a replay the session's.
    std::uint32_t route_seed = 1;
    bool replay = false;
};
// The set-up of a replay of the log whose header is `header` in
// `data_folder`, read with `regional` (the settings of the header's locale).
ScriptedRunSetup replay_setup(const SessionHeader& header, std::filesystem::path data_folder, Regional regional);

class ScriptedRun {
public:
    explicit ScriptedRun(const ScriptedRunSetup& setup);
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // The events of a scenario's text, or of a log's lines (ended as a log
    // cut short by a crash ends); a ScenarioError names the first line that
    // is malformed or addressed to no window or control that takes it.
    std::vector<ScenarioEvent> events(const std::string& text) const;
    // Hooks that hand the `dialog` and `answer` lines to the desktop: a
    // scenario's are queued ahead (a relative path taken in the data folder),
    // a replay's answer the request still open.
    void answer_from_scenario(ScenarioPlayer::Hooks& hooks);

    const bool replay;
    ScriptedDevice device;
    ScriptedDesktop records;  // every request, answered from its queue in a scenario
    ReplayDesktop replay_desktop;
#ifdef VELORIN_WORKBOOK_READER
    const XlsxReader workbook_reader;
#endif
    Trainer trainer;
    VirtualClock clock;
};

}  // namespace velorin
