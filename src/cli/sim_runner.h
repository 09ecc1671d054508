#pragma once
// velorin-sim: the whole program without a display, in virtual time, driven
// by a scenario file.

#include <optional>
#include <ostream>
#include <string>

namespace velorin {

struct SimOptions {
    std::string data_dir;
    std::string scenario;                 // the scenario file, or the session log with `replay`
    bool replay = false;
    std::optional<std::string> trace;     // nothing with --no-trace
    std::optional<std::string> view_trace;
    std::optional<std::string> messages;  // nothing: to stderr
    std::optional<std::string> locale;    // nothing: the process's own locale
    float ai7_volts = 0;
    bool check_invariants = false;
    bool lock = true;  // --no-lock: run beside another user of the data folder
    std::optional<std::string> exercise;  // an exercise file, started with the run
    std::string student;
};

// A replay takes the starting levels, the locale, the Basque marker and the
// AI7 reading from the log's header, puts the levels file and the marker into
// the data folder, and saves every file the session saved into that folder.
// Exit status: 0 clean run, 1 unreadable or unwritable file, a data folder
// that cannot be used or is in use (its lock held), 2 malformed scenario or
// bad options, 3 invariant violation. One line on `err` for every failure.
int run_sim(const SimOptions& options, std::ostream& err);

// Parses the command line; on a bad one writes the usage to `err` and
// returns nothing.
std::optional<SimOptions> parse_sim_options(int argc, const char* const* argv, std::ostream& err);

}  // namespace velorin
