/*
 * Plays a scenario or a session log through the whole program in simulated time and gives back an
 * exit status. parse_sim_options checks the command line; run_sim then reads the text, takes the
 * data folder, builds a ScriptedRun and opens the output files, and play drives the events. The
 * helpers share one convention: an empty optional means go on, a number is the status to leave
 * with. It is 1 for a folder or file that cannot be used, 2 for a scenario, log or exercise
 * refused, and 3 for a violated invariant.
 */
#include "cli/sim_runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

#include "app/data_folder.h"
#include "app/startup.h"
#include "app/locale_regional.h"
#include "cli/view_trace.h"
#include "exercises/exercise_control.h"
#include "exercises/exercise_results.h"
#include "session/command_options.h"
#include "session/folder_lock.h"
#include "session/invariant_text.h"
#include "session/scripted_run.h"
#include "session/trace.h"
#include "sim/invariants.h"
#include "texts/messages.h"

namespace velorin {

namespace {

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
    // Without the lock the run leaves before the clean-up below, since the temporary files there
    // may belong to a copy in use.
    if (!options.lock) return std::nullopt;
    switch (lock.take()) {
        case FolderLock::State::Held: break;
        case FolderLock::State::InUse:
            err << "velorin-sim: " << message_text("already_running", language, {{"folder", data_dir.string()}})
                << "\n";
            return 1;
        case FolderLock::State::Unavailable:
            err << "velorin-sim: cannot create " << lock.file().string()
                << "; a second run would not be stopped\n";
            // The run goes on unlocked after the warning, but it also skips the clean-up, which
            // needs the lock held.
            return std::nullopt;
    }
    remove_data_folder_leftovers(data_dir);
    return std::nullopt;
}

// The scenario file's text; a session log's up to its last whole line, as a
// log cut by a power cut plays. The exit status when it cannot be read.
std::optional<int> read_scenario_text(const SimOptions& options, std::string& text, std::ostream& err) {
    std::ifstream scenario_file(options.scenario, std::ios::binary);
    if (!scenario_file) {
        err << "velorin-sim: cannot read " << (options.replay ? "session log" : "scenario") << " " << options.scenario
            << "\n";
        return 1;
    }
    std::stringstream file_text;
    file_text << scenario_file.rdbuf();
    if (!options.replay) {
        text = file_text.str();
        return std::nullopt;
    }
    LogWholeLines whole = log_whole_lines(file_text.str());
    if (whole.cut_line > 0)
        err << "velorin-sim: " << options.scenario << ": line " << whole.cut_line
            << " is cut off; replaying up to line " << whole.cut_line - 1 << "\n";
    text = std::move(whole.text);
    return std::nullopt;
}

// The files a run writes besides the data folder's: the trace, the view
// trace and the messages (to the error stream without one).
struct RunFiles {
    // The streams are declared before the two writers built on them: members are constructed in
    // this order and destroyed in reverse, so a writer never outlives its stream.
    std::ofstream trace_file, view_trace_file, messages_file;
    TraceWriter trace{trace_file};
    ViewTrace view_trace{view_trace_file};

    // The exit status when one of them cannot be written.
    std::optional<int> open(const SimOptions& options, std::ostream& err) {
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
        if (options.messages) {
            messages_file.open(*options.messages, std::ios::binary | std::ios::trunc);
            if (!messages_file) {
                err << "velorin-sim: cannot write messages " << *options.messages << "\n";
                return 1;
            }
        }
        return std::nullopt;
    }

    // The exit status when a trace could not be written to its end.
    std::optional<int> close(const SimOptions& options, std::ostream& err) {
        if (options.trace) {
            // Rows may still sit in a buffer, and a full disk can show only when they are written
            // out, so the flush comes before the stream is tested.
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
        return std::nullopt;
    }
};

// Plays the events from start-up to the end line (or the first invariant
// violated), writing the run's files as it goes.
int play(const SimOptions& options, ScriptedRun& run, std::vector<ScenarioEvent> events,
         std::optional<ParsedExercise> exercise, RunFiles& files, std::ostream& err) {
    Trainer& t = run.trainer;
    VirtualClock& clock = run.clock;
    ScriptedDevice& device = run.device;
    std::ostream& messages_out = options.messages ? static_cast<std::ostream&>(files.messages_file) : std::cerr;
    // Each request becomes one tab-separated line: the simulated time in milliseconds, the kind,
    // then the fields. The callbacks are set before start_up, so requests made during start-up are
    // written too.
    run.records.on_request = [&](const ScriptedDesktop::Request& r) {
        std::string line = std::to_string(r.t_ms) + "\t" + r.kind;
        for (const auto& f : r.fields) line += "\t" + escaped_field(f);
        messages_out << line << '\n';
    };
    t.on_route_report = [&](const std::vector<std::string>& fields) {
        std::string line = std::to_string(clock.now_ms()) + "\treport";
        for (const auto& f : fields) line += "\t" + f;
        messages_out << line << '\n';
    };

    t.on_exercise_end = [&](const ExerciseRun& exercise_run) {
        // One line for each goal, numbered from 1, so goals[0] is written as 1. Figures get a
        // decimal point whatever the run's locale.
        for (size_t g = 0; g < exercise_run.goals.size(); ++g)
            messages_out << clock.now_ms() << "\texercise\t" << escaped_field(exercise_run.file_name) << '\t' << g + 1
                         << '\t' << goal_result_word(exercise_run.goals[g].met) << '\t'
                         << goal_figure_text(exercise_run.exercise.goals[g], exercise_run.goals[g], '.') << '\n';
    };

    // Holds the first violation only. after_tick fills it, the stop hook reads it to end the play,
    // and the end of play turns it into status 3.
    std::optional<std::string> violation;
    // Runs after every tick of an hour's 57,600, so a run without traces or
    // checks has none.
    auto after_tick = [&](const ui::Timer& timer) {
        if (options.trace || options.view_trace) {
            const char* handler = trace_handler_name(timer);
            if (options.trace) files.trace.write_row(clock.now_ms(), handler, t, device.lines);
            if (options.view_trace) files.view_trace.write_block(clock.now_ms(), handler, t, device);
        }
        // Checked after the ticks of this one timer, recognised by its address. The trace row is
        // written first, so a trace of a failed run includes the tick that broke the invariant.
        if (options.check_invariants && !violation && &timer == &t.principal.Timer_freno_aceleracion) {
            if (auto v = check_invariants(t.s, t.gear_phase_ran))
                violation = std::to_string(clock.now_ms()) + " ms: " + v->field + ": " + invariant_values_text(*v);
        }
    };

    ScenarioPlayer::Hooks hooks;
    if (options.trace || options.view_trace || options.check_invariants) hooks.after_tick = after_tick;
    hooks.after_event = [&](const ScenarioEvent&) {
        if (options.trace) files.trace.write_row(clock.now_ms(), "event", t, device.lines);
        if (options.view_trace) files.view_trace.write_block(clock.now_ms(), "event", t, device);
    };
    hooks.stop = [&] { return violation.has_value(); };
    // Takes the hooks before the next line moves them into the player; after that move they must
    // not be used here.
    run.answer_from_scenario(hooks);
    ScenarioPlayer player(t, clock, device, std::move(events), std::move(hooks));
    start_up(t);
    if (exercise) {
        const std::string file_name = std::filesystem::path(*options.exercise).filename().string();
        // The exercise starts once start-up is over and before any scenario event is played. A
        // refusal ends the run with status 2.
        if (auto refusal = start_exercise(t, std::move(exercise->exercise), file_name, options.student)) {
            err << "velorin-sim: " << *refusal << "\n";
            return 2;
        }
    }
    // Arms the timers that start-up and the exercise started, counting from the present time; one
    // with an interval of 100 ms is first due 100 ms from now.
    clock.sync();
    if (options.view_trace) files.view_trace.write_block(clock.now_ms(), "start", t, device);
    // No time limit is set here: the player ends at the scenario's end or when the stop hook
    // answers true.
    player.play_until(std::numeric_limits<int64_t>::max());
    // The files are finished before the violation is reported, so a trace that could not be
    // written gives status 1 even when an invariant was also violated.
    if (auto status = files.close(options, err)) return *status;
    if (violation) {
        err << "velorin-sim: invariant violated at " << *violation << "\n";
        return 3;
    }
    return 0;
}

}  // namespace

std::optional<SimOptions> parse_sim_options(int argc, const char* const* argv, std::ostream& err) {
    SimOptions o;
    bool no_trace = false, have_data = false, have_scenario = false, have_locale_or_ai7 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value, whatever it looks like, and moves i past
        // it so that the loop does not read it as an option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        const CommandOption* option = find_option(kSimOptions, arg);
        // An option whose table entry names no value skips value() and leaves v empty; the
        // branches that read *v are for options that take one.
        if (!option || (!option->value.empty() && !(v = value()))) {
            err << "velorin-sim: unknown or incomplete option '" << arg << "'\n" << kSimUsage;
            return std::nullopt;
        }
        if (arg == "--no-trace") no_trace = true;
        else if (arg == "--check-invariants") o.check_invariants = true;
        else if (arg == "--no-lock") o.lock = false;
        else {
            if (arg == "--locale" || arg == "--ai7") have_locale_or_ai7 = true;
            if (arg == "--data-dir") o.data_dir = *v, have_data = true;
            else if (arg == "--scenario") o.scenario = *v, o.replay = false, have_scenario = true;
            else if (arg == "--replay") o.scenario = *v, o.replay = true, have_scenario = true;
            else if (arg == "--trace") o.trace = *v;
            else if (arg == "--view-trace") o.view_trace = *v;
            else if (arg == "--messages") o.messages = *v;
            else if (arg == "--locale") o.locale = *v;
            else if (arg == "--exercise") o.exercise = *v;
            else if (arg == "--student") o.student = *v;
            else {
                // What is left here is --ai7. An option added to kSimOptions needs its own branch
                // above, or its value would be read as volts. The whole text must be a number:
                // "2.5" passes, while "2.5V" stops at the V and is refused.
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), o.ai7_volts);
                // No panel reads NaN or infinite volts.
                if (ec != std::errc{} || end != v->data() + v->size() || !std::isfinite(o.ai7_volts)) {
                    err << "velorin-sim: --ai7 takes a number of volts, not '" << *v << "'\n" << kSimUsage;
                    return std::nullopt;
                }
            }
        }
    }
    // The last test wants exactly one of the two trace options: with neither it compares false
    // with false, with both true with true, and each equality is refused.
    if (!have_data || !have_scenario || no_trace == o.trace.has_value()) {
        err << "velorin-sim: --data-dir, --scenario (or --replay) and one of --trace or --no-trace are required\n"
            << kSimUsage;
        return std::nullopt;
    }
    if (o.replay && o.exercise) {
        err << "velorin-sim: a session log holds its own exercise, if any; --exercise goes with --scenario\n"
            << kSimUsage;
        return std::nullopt;
    }
    if (!o.student.empty() && !o.exercise) {
        err << "velorin-sim: --student names the student of an --exercise\n" << kSimUsage;
        return std::nullopt;
    }
    if (o.replay && have_locale_or_ai7) {
        err << "velorin-sim: --replay takes the locale and the AI7 reading from the session log\n" << kSimUsage;
        return std::nullopt;
    }
    return o;
}

int run_sim(const SimOptions& options, std::ostream& err) {
    std::string text;
    if (auto status = read_scenario_text(options, text, err)) return *status;
    std::optional<SessionHeader> header;
    if (options.replay) {
        try {
            // Parsed before the folder is made, so a log with a bad header leaves no new folder
            // behind.
            header = parse_session_header(text);
        } catch (const ScenarioError& e) {
            err << "velorin-sim: " << options.scenario << ": " << e.what() << "\n";
            return 2;
        }
        // A replay makes its folder; it is checked and locked before the
        // session's files are put into it.
        std::error_code ec;
        // The error code is not looked at here; take_data_folder checks the folder next and
        // reports one that cannot be used.
        std::filesystem::create_directories(options.data_dir, ec);
    }
    // A replay runs under the locale its log was recorded with; otherwise --locale decides, or the
    // process's own locale without it.
    const Regional regional = regional_settings(header ? std::optional<std::string>(header->locale) : options.locale);
    std::optional<ParsedExercise> exercise;
    if (options.exercise) {
        exercise = read_exercise_file(*options.exercise);
        if (exercise->fault) {
            const int language = data_folder_language(regional.language_name, options.data_dir);
            const std::string file_name = std::filesystem::path(*options.exercise).filename().string();
            err << "velorin-sim: " << exercise_fault_text(*exercise->fault, file_name, language) << "\n";
            // Status 1 means the exercise file could not be read at all, 2 that it was read and
            // its content is at fault.
            return exercise->fault->line == 0 && exercise_file_unread(*exercise->fault) ? 1 : 2;
        }
    }
    // Declared before the run and its files, so it is destroyed after them and the folder stays
    // locked until they are gone.
    FolderLock lock(options.data_dir);
    if (auto status = take_data_folder(options, regional, lock, err)) return *status;
    if (header) {
        if (auto problem = prepare_replay_folder(options.data_dir, *header)) {
            err << "velorin-sim: " << options.data_dir << ": " << *problem << "\n";
            return 1;
        }
    }
    ScriptedRunSetup setup;
    if (header) {
        setup = replay_setup(*header, options.data_dir, regional);
    } else {
        setup.data_folder = options.data_dir;
        setup.regional = regional;
        setup.ai7_volts = options.ai7_volts;
    }
    ScriptedRun run(setup);
    // Set before any event is played, so that the view trace has the device calls from start-up
    // on.
    run.device.record_calls = options.view_trace.has_value();  // long runs without it keep no call log
    std::vector<ScenarioEvent> events;
    try {
        // The whole scenario is parsed before the output files are opened, since opening truncates
        // them: a faulty scenario leaves an earlier run's trace as it was.
        events = run.events(text);
    } catch (const ScenarioError& e) {
        err << "velorin-sim: " << options.scenario << ": " << e.what() << "\n";
        return 2;
    }
    RunFiles files;
    if (auto status = files.open(options, err)) return *status;
    return play(options, run, std::move(events), std::move(exercise), files, err);
}

}  // namespace velorin
