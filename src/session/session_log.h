#pragma once
// Session logs: every run of the windows writes what it received as a
// scenario file, so the lesson can be replayed exactly. The header comment
// lines carry what the scenario lines cannot: the starting levels, the
// locale, the Basque marker, the analog-zero reading, the first seed of the
// random route tables and the version.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/data_folder.h"
#include "app/desktop.h"
#include "session/scenario.h"

namespace velorin {

inline constexpr int kSessionLogsKept = 30;
inline constexpr std::uintmax_t kSessionLogsMaxBytes = 100ULL * 1024 * 1024;

struct SessionHeader {
    std::string version;
    std::optional<std::string> levels_line;  // nothing: there was no levels file
    std::string locale;                      // e.g. es_ES
    bool basque_marker = false;
    float ai7_volts = 0;
    std::optional<LocalTime> start;  // the local time at the session's start
    // The route editor's random tables take seeds route_seed, route_seed + 1, ...
    // A log written before the seed was logged replays with 1, as velorin-sim
    // always seeds a scenario.
    std::uint32_t route_seed = 1;
};

// The program's version, as the header gives it.
std::string program_version();

std::string session_header_text(const SessionHeader& header);
// Reads the header comment lines of a log; a missing or malformed one is a
// ScenarioError naming its line.
SessionHeader parse_session_header(const std::string& log_text);

// The first line of the folder's levels file as it stands, without its line
// break; nothing when there is no file to read.
std::optional<std::string> read_levels_line(const std::filesystem::path& data_folder);

// What a power cut leaves at the end of a log: a last line without its line
// break, or NUL bytes where the file system had given the file room that was
// never written.
struct LogWholeLines {
    std::string text;  // up to the end of the last whole line
    int cut_line = 0;  // the line left out (from 1); 0 when the log ends whole
};
LogWholeLines log_whole_lines(const std::string& log_text);

// A log cut short by a crash has no end line: the session ended at its last
// line, and the returned text says so. Other logs come back as they are.
std::string log_with_end_line(const std::string& log_text);

// "2026-12-21_09-05-00.txt", named by the time the session began ("_2",
// "_3", ... added for a second one begun within the same second).
std::string session_log_file_name(const LocalTime& start);

// Keeps the newest kSessionLogsKept logs of the folder and, within them, the
// newest that fit in kSessionLogsMaxBytes together; `keep` is never removed.
// Only files this program wrote count (named as above, beginning with a
// log's first line), newest by the time they were last written, not by name:
// a log stamped later than now (a clock that ran ahead) counts as the oldest.
void prune_session_logs(const std::filesystem::path& folder, const std::filesystem::path& keep = {});

// Makes `folder` start as the session did: its levels file holds the header's
// levels line (or is missing), and the Basque marker is there if it was. The
// reason when the folder cannot be made so.
std::optional<std::string> prepare_replay_folder(const std::filesystem::path& folder, const SessionHeader& header);

class SessionLogFile {
public:
    bool is_open() const { return out_.is_open(); }
    // Creates a new log in the data folder's sessions folder, named by
    // `start`, and prunes the older logs; the reason when it cannot.
    std::optional<std::string> open_in(const std::filesystem::path& data_folder, const LocalTime& start,
                                       const SessionHeader& header);
    const std::filesystem::path& path() const { return path_; }
    // Each line is flushed at once: a crash keeps everything up to it.
    void write(const ScenarioEvent& event);
    // A comment line `# note TEXT` (line breaks made spaces), which a replay
    // skips: what the session told nobody, such as a shutdown's failure.
    void note(const std::string& text);

private:
    // Creates the file with its header; the reason when it cannot.
    std::optional<std::string> open(const std::filesystem::path& file, const SessionHeader& header);

    std::ofstream out_;
    std::filesystem::path path_;
};

}  // namespace velorin
