#include "cli/sim_runner.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

#include "app/data_folder.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "app/utf8_path.h"
#include "app/virtual_clock.h"
#include "cli/folder_lock.h"
#include "cli/locale_regional.h"
#include "cli/replay_desktop.h"
#include "cli/scenario.h"
#include "cli/scenario_player.h"
#include "cli/session_log.h"
#include "cli/trace.h"
#include "cli/view_trace.h"
#include "panel/scripted_device.h"
#ifdef VELORIN_WORKBOOK_READER
#include "qtcore/xlsx_reader.h"
#endif
#include "sim/invariants.h"
#include "texts/messages.h"

namespace velorin {

namespace {

constexpr const char* kUsage =
    "usage: velorin-sim --data-dir DIR --scenario FILE (--trace FILE | --no-trace)\n"
    "                   [--view-trace FILE] [--messages FILE] [--locale NAME] [--ai7 VOLTS]\n"
    "                   [--check-invariants] [--no-lock]\n"
    "       velorin-sim --replay LOG --data-dir DIR (--trace FILE | --no-trace)\n"
    "                   [--view-trace FILE] [--messages FILE] [--check-invariants] [--no-lock]\n";

// The data folder must be a folder the run can use, and free: the same lock
// as the program's keeps a run from sharing the levels file with a copy in
// use, unless told to. Holding it, the temporary files a run cut short left
// there are removed. The exit status when the run cannot go on.
std::optional<int> take_data_folder(const SimOptions& options, const Regional& regional, FolderLock& lock,
                                    std::ostream& err) {
    const std::filesystem::path data_dir = options.data_dir;
    const int language = data_folder_language(regional.language_name, data_dir);
    if (auto problem = data_folder_problem(data_dir)) {
        err << "velorin-sim: " << data_folder_message(data_dir, *problem, language) << "\n";
        return 1;
    }
    if (!options.lock) return std::nullopt;
    switch (lock.take()) {
        case FolderLock::State::Held: break;
        case FolderLock::State::InUse:
            err << "velorin-sim: " << message_text("already_running", language, {{"folder", data_dir.string()}})
                << "\n";
            return 1;
        case FolderLock::State::Unavailable:
            err << "velorin-sim: cannot create " << (data_dir / kInstanceLockName).string()
                << "; a second run would not be stopped\n";
            return std::nullopt;
    }
    remove_data_folder_leftovers(data_dir);
    return std::nullopt;
}

}  // namespace

std::optional<SimOptions> parse_sim_options(int argc, const char* const* argv, std::ostream& err) {
    SimOptions o;
    bool no_trace = false, have_data = false, have_scenario = false, have_locale_or_ai7 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (arg == "--no-trace") no_trace = true;
        else if (arg == "--check-invariants") o.check_invariants = true;
        else if (arg == "--no-lock") o.lock = false;
        else if ((arg == "--data-dir" || arg == "--scenario" || arg == "--replay" || arg == "--trace" ||
                  arg == "--view-trace" || arg == "--messages" || arg == "--locale" || arg == "--ai7") && (v = value())) {
            if (arg == "--locale" || arg == "--ai7") have_locale_or_ai7 = true;
            if (arg == "--data-dir") o.data_dir = *v, have_data = true;
            else if (arg == "--scenario") o.scenario = *v, o.replay = false, have_scenario = true;
            else if (arg == "--replay") o.scenario = *v, o.replay = true, have_scenario = true;
            else if (arg == "--trace") o.trace = *v;
            else if (arg == "--view-trace") o.view_trace = *v;
            else if (arg == "--messages") o.messages = *v;
            else if (arg == "--locale") o.locale = *v;
            else {
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), o.ai7_volts);
                if (ec != std::errc{} || end != v->data() + v->size()) {
                    err << "velorin-sim: --ai7 takes a number of volts, not '" << *v << "'\n" << kUsage;
                    return std::nullopt;
                }
            }
        } else {
            err << "velorin-sim: unknown or incomplete option '" << arg << "'\n" << kUsage;
            return std::nullopt;
        }
    }
    if (!have_data || !have_scenario || no_trace == o.trace.has_value()) {
        err << "velorin-sim: --data-dir, --scenario (or --replay) and one of --trace or --no-trace are required\n"
            << kUsage;
        return std::nullopt;
    }
    if (o.replay && have_locale_or_ai7) {
        err << "velorin-sim: --replay takes the locale and the AI7 reading from the session log\n" << kUsage;
        return std::nullopt;
    }
    return o;
}

int run_sim(const SimOptions& options, std::ostream& err) {
    const char* what = options.replay ? "session log" : "scenario";
    std::ifstream scenario_file(options.scenario, std::ios::binary);
    if (!scenario_file) {
        err << "velorin-sim: cannot read " << what << " " << options.scenario << "\n";
        return 1;
    }
    std::stringstream scenario_text;
    scenario_text << scenario_file.rdbuf();

    // The random routes the route editor draws are the same on every run, so
    // a scenario gives the same traces every time.
    seed_route_tables(1);
    ScriptedDevice device;
    device.ai7_volts = options.ai7_volts;
    std::optional<std::string> locale = options.locale;
    ScriptedDesktop desktop;
    std::optional<SessionHeader> header;
    if (options.replay) {
        try {
            header = parse_session_header(scenario_text.str());
        } catch (const ScenarioError& e) {
            err << "velorin-sim: " << options.scenario << ": " << e.what() << "\n";
            return 2;
        }
        device.ai7_volts = header->ai7_volts;
        locale = header->locale;
        if (header->start) desktop.start_time = *header->start;
        seed_route_tables(header->route_seed);
        // A replay makes its folder; it is checked and locked before the
        // session's files are put into it.
        std::error_code ec;
        std::filesystem::create_directories(options.data_dir, ec);
    }
    const Regional regional = regional_settings(locale);
    FolderLock lock(options.data_dir);
    if (auto status = take_data_folder(options, regional, lock, err)) return *status;
    if (header) {
        if (auto problem = prepare_replay_folder(options.data_dir, *header)) {
            err << "velorin-sim: " << options.data_dir << ": " << *problem << "\n";
            return 1;
        }
    }
    ReplayDesktop replay_desktop(desktop, options.data_dir);
    Trainer t(device, options.replay ? static_cast<Desktop&>(replay_desktop) : desktop, regional, options.data_dir);
#ifdef VELORIN_WORKBOOK_READER
    const XlsxReader workbook_reader;
    t.workbook_reader = &workbook_reader;
#endif
    VirtualClock clock(t);
    desktop.now_ms = [&clock] { return clock.now_ms(); };
    device.record_calls = options.view_trace.has_value();  // long runs without it keep no call log

    std::vector<ScenarioEvent> events;
    try {
        events = parse_scenario(options.replay ? log_with_end_line(scenario_text.str()) : scenario_text.str());
        check_scenario_targets(events, t);
    } catch (const ScenarioError& e) {
        err << "velorin-sim: " << options.scenario << ": " << e.what() << "\n";
        return 2;
    }

    std::ofstream trace_file, view_trace_file, messages_file;
    TraceWriter trace(trace_file);
    if (options.trace) {
        trace_file.open(*options.trace, std::ios::binary | std::ios::trunc);
        if (!trace_file) {
            err << "velorin-sim: cannot write trace " << *options.trace << "\n";
            return 1;
        }
        trace_file << kTraceHeader << '\n';
    }
    if (options.view_trace) {
        view_trace_file.open(*options.view_trace, std::ios::binary | std::ios::trunc);
        if (!view_trace_file) {
            err << "velorin-sim: cannot write view trace " << *options.view_trace << "\n";
            return 1;
        }
    }
    ViewTrace view_trace(view_trace_file);
    if (options.messages) {
        messages_file.open(*options.messages, std::ios::binary | std::ios::trunc);
        if (!messages_file) {
            err << "velorin-sim: cannot write messages " << *options.messages << "\n";
            return 1;
        }
    }
    std::ostream& messages_out = options.messages ? static_cast<std::ostream&>(messages_file) : std::cerr;
    desktop.on_request = [&](const ScriptedDesktop::Request& r) {
        std::string line = std::to_string(r.t_ms) + "\t" + r.kind;
        for (const auto& f : r.fields) line += "\t" + escaped_field(f);
        messages_out << line << '\n';
    };

    t.on_route_report = [&](const std::vector<std::string>& fields) {
        std::string line = std::to_string(clock.now_ms()) + "\treport";
        for (const auto& f : fields) line += "\t" + f;
        messages_out << line << '\n';
    };

    std::optional<std::string> violation;
    // Runs after every tick of an hour's 57,600, so a run without traces or
    // checks has none.
    auto after_tick = [&](const ui::Timer& timer) {
        if (options.trace || options.view_trace) {
            const char* handler = trace_handler_name(timer);
            if (options.trace) trace.write_row(clock.now_ms(), handler, t, device.lines);
            if (options.view_trace) view_trace.write_block(clock.now_ms(), handler, t, device);
        }
        if (options.check_invariants && !violation && &timer == &t.principal.Timer_freno_aceleracion) {
            if (auto v = check_invariants(t.s, t.gear_phase_ran))
                violation = std::to_string(clock.now_ms()) + " ms: " + v->field + ": " + v->values;
        }
    };

    ScenarioPlayer::Hooks hooks;
    if (options.trace || options.view_trace || options.check_invariants) hooks.after_tick = after_tick;
    hooks.after_event = [&](const ScenarioEvent&) {
        if (options.trace) trace.write_row(clock.now_ms(), "event", t, device.lines);
        if (options.view_trace) view_trace.write_block(clock.now_ms(), "event", t, device);
    };
    hooks.stop = [&] { return violation.has_value(); };
    if (options.replay) {
        hooks.dialog = [&](const ScenarioEvent& e) {
            replay_desktop.choose(e.target == "cancel" ? std::nullopt : std::optional<std::string>(e.target));
        };
        hooks.answer = [&](Answer a) { replay_desktop.answer(a); };
    } else {
        hooks.dialog = [&](const ScenarioEvent& e) {
            if (e.target == "cancel") {
                desktop.dialog_results.emplace_back(std::nullopt);
            } else {
                const std::filesystem::path p = path_from_utf8(e.target);
                desktop.dialog_results.emplace_back(utf8_of(p.is_relative() ? t.data_dir / p : p));
            }
        };
        hooks.answer = [&](Answer a) { desktop.answers.push_back(a); };
    }
    ScenarioPlayer player(t, clock, device, std::move(events), std::move(hooks));
    start_up(t);
    clock.sync();
    if (options.view_trace) view_trace.write_block(clock.now_ms(), "start", t, device);
    player.play_until(std::numeric_limits<int64_t>::max());
    if (options.trace) {
        trace.flush();
        if (!trace_file) {
            err << "velorin-sim: writing the trace " << *options.trace << " failed\n";
            return 1;
        }
    }
    if (options.view_trace) {
        view_trace_file.flush();
        if (!view_trace_file) {
            err << "velorin-sim: writing the view trace " << *options.view_trace << " failed\n";
            return 1;
        }
    }
    if (violation) {
        err << "velorin-sim: invariant violated at " << *violation << "\n";
        return 3;
    }
    return 0;
}

}  // namespace velorin
