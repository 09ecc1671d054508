/*
 * Writes session logs, reads their headers back and prepares a folder for replaying them. Header
 * text and parser form a pair: a key changed in one must change in the other. Opening a log picks
 * an unused name, writes the header and then prunes older logs, which are recognised by both name
 * and first line. Events and notes are appended afterwards, each flushed. Other helpers repair the
 * tail of a log that was cut short.
 */
#include "session/session_log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/language.h"
#include "app/levels_file.h"
#include "files/utf8_path.h"

namespace velorin {

namespace {

// Shared by the header writer, the header parser and the pruning check. Logs that begin with
// different text are refused for replay and never pruned.
constexpr const char* kFirstLine = "# velorin session log";

// to_chars gives the shortest text that from_chars reads back as the same float, with a period in
// every locale. It writes no terminating NUL, so the string is built from the range.
std::string float_text(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// "2026-01-05_08-00-00.txt" or "2026-01-05_08-00-00_2.txt".
bool has_session_log_name(const std::string& name) {
    constexpr std::string_view kPattern = "0000-00-00_00-00-00";
    // The shortest accepted name has 19 characters of date and time plus 4 for ".txt", so the loop
    // below stays within the name.
    if (name.size() < kPattern.size() + 4 || !name.ends_with(".txt")) return false;
    // A '0' in the pattern stands for any digit; other characters must match exactly.
    for (size_t i = 0; i < kPattern.size(); ++i)
        if (kPattern[i] == '0' ? !std::isdigit(static_cast<unsigned char>(name[i])) : name[i] != kPattern[i]) return false;
    // What lies between the time and ".txt": empty or "_2" passes, while "_" alone or "2" does
    // not.
    const std::string_view rest = std::string_view(name).substr(kPattern.size(), name.size() - kPattern.size() - 4);
    if (rest.empty()) return true;
    return rest.size() >= 2 && rest[0] == '_' &&
           std::all_of(rest.begin() + 1, rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A file itself (not a link) named as a log and beginning as one.
bool is_session_log(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    // is_regular_file follows links, so a link to a regular file has to be excluded separately.
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec) || !has_session_log_name(entry.path().filename().string()))
        return false;
    std::ifstream in(entry.path(), std::ios::binary);
    // One byte more than the first line is read, so that a line merely starting with the same text
    // does not match. A shorter file is trimmed to what was read and fails the comparison.
    std::string first(std::strlen(kFirstLine) + 1, '\0');
    in.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<size_t>(in.gcount()));
    return first == std::string(kFirstLine) + "\n" || first == std::string(kFirstLine) + "\r";
}

// "2026-03-02 10:15:00.250", or whole seconds as the logs of earlier
// versions have it.
std::optional<LocalTime> parse_start_time(const std::string& value) {
    LocalTime t;
    int consumed = 0;
    // %n records how many characters were read and does not count towards the 6. For "2026-03-02
    // 10:15:00.250" it gives 19, leaving ".250" as the fraction.
    if (std::sscanf(value.c_str(), "%d-%d-%d %d:%d:%d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &consumed) != 6)
        return std::nullopt;
    const std::string fraction = value.substr(static_cast<size_t>(consumed));
    if (fraction.empty()) return t;
    if (fraction.size() != 4 || fraction[0] != '.' ||
        !std::all_of(fraction.begin() + 1, fraction.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Exactly three digits are left here, so stoi cannot fail and ".250" gives 250.
    t.millisecond = std::stoi(fraction.substr(1));
    return t;
}

}  // namespace

std::string program_version() { return VELORIN_VERSION; }

std::string session_header_text(const SessionHeader& h) {
    std::string text = std::string(kFirstLine) + "\n# version " + h.version + "\n";
    // A missing file has a key of its own, which keeps it distinct from a levels line that is
    // empty or reads "missing".
    text += h.levels_line ? "# levels " + *h.levels_line + "\n" : "# levels-file missing\n";
    text += "# locale " + h.locale + "\n";
    text += std::string("# basque ") + (h.basque_marker ? "1" : "0") + "\n";
    text += "# ai7 " + float_text(h.ai7_volts) + "\n";
    text += "# route-seed " + std::to_string(h.route_seed) + "\n";
    // The start line is left out when the time is unknown, and the parser accepts a header without
    // it.
    if (h.start) {
        char start[64];
        std::snprintf(start, sizeof start, "# start %04d-%02d-%02d %02d:%02d:%02d.%03d\n", h.start->year,
                      h.start->month, h.start->day, h.start->hour, h.start->minute, h.start->second,
                      h.start->millisecond);
        text += start;
    }
    return text;
}

// Levels, locale, basque and ai7 are required; version, start and route-seed keep their defaults
// when absent. Unknown keys such as "note" are skipped, and a repeated key takes its last value.
SessionHeader parse_session_header(const std::string& log_text) {
    SessionHeader h;
    std::istringstream in(log_text);
    std::string line;
    int number = 0;
    bool have_levels = false, have_locale = false, have_basque = false, have_ai7 = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line != kFirstLine) throw ScenarioError(1, "not a session log (no '" + std::string(kFirstLine) + "' line)");
        // The line that stops the loop has already been counted, so an error about a missing
        // header line names this line, or the last one if the text ran out.
        if (!line.starts_with("# ")) break;  // the header ends with the first event
        const std::string body = line.substr(2);
        // Only the first space separates key from value, so a levels line keeps its own spaces.
        const size_t space = body.find(' ');
        const std::string key = body.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : body.substr(space + 1);
        if (key == "version") {
            h.version = value;
        } else if (key == "levels") {
            h.levels_line = value;
            have_levels = true;
        } else if (key == "levels-file" && value == "missing") {
            have_levels = true;
        } else if (key == "locale") {
            h.locale = value;
            // A locale line without a value counts as missing.
            have_locale = !value.empty();
        } else if (key == "basque") {
            if (value != "0" && value != "1") throw ScenarioError(number, "basque takes 0 or 1");
            h.basque_marker = value == "1";
            have_basque = true;
        } else if (key == "start") {
            auto start = parse_start_time(value);
            if (!start) throw ScenarioError(number, "bad start time '" + value + "'");
            h.start = start;
        } else if (key == "route-seed") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), h.route_seed);
            // The number must fill the whole value: "7x", "-1" and anything too large for 32 bits
            // are refused.
            if (ec != std::errc{} || end != value.data() + value.size() || value.empty())
                throw ScenarioError(number, "bad route seed '" + value + "'");
        } else if (key == "ai7") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), h.ai7_volts);
            // from_chars also accepts "inf" and "nan", which isfinite turns away.
            if (ec != std::errc{} || end != value.data() + value.size() || !std::isfinite(h.ai7_volts))
                throw ScenarioError(number, "bad ai7 volts '" + value + "'");
            have_ai7 = true;
        }
    }
    if (number == 0) throw ScenarioError(1, "the session log is empty");
    if (!have_levels) throw ScenarioError(number, "the header has no levels line");
    if (!have_locale) throw ScenarioError(number, "the header has no locale line");
    if (!have_basque) throw ScenarioError(number, "the header has no basque line");
    if (!have_ai7) throw ScenarioError(number, "the header has no ai7 line");
    return h;
}

// For "a\nb\nc" followed by two NULs, written is 5 and the last break is at 3, so the text kept is
// "a\nb\n" and cut_line is 3.
LogWholeLines log_whole_lines(const std::string& log_text) {
    LogWholeLines whole;
    const size_t written = log_text.find_last_not_of('\0') + 1;  // 0 for a log of NULs only
    const size_t last_break = log_text.rfind('\n', written == 0 ? 0 : written - 1);
    // With no line break at all nothing is whole: the text is empty and cut_line is 1, or 0 for an
    // empty log.
    const size_t whole_end = last_break == std::string::npos ? 0 : last_break + 1;
    whole.text = log_text.substr(0, whole_end);
    // Measured against the full size, so NULs after a complete last line also count as a cut line.
    if (whole_end < log_text.size())
        whole.cut_line = static_cast<int>(std::count(whole.text.begin(), whole.text.end(), '\n')) + 1;
    return whole;
}

// A log ending in "250 click A.B" gains the line "250 end"; one with only comment lines gains "0
// end".
std::string log_with_end_line(const std::string& log_text) {
    std::istringstream in(log_text);
    std::string last_time = "0", last_verb;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string time, verb;
        // Blank lines and comments are passed over, so a note after the end line does not hide it.
        if (!(words >> time) || time.starts_with('#')) continue;
        words >> verb;
        last_time = time;
        last_verb = verb;
    }
    if (last_verb == "end") return log_text;
    std::string text = log_text;
    // Without this break the end line would be glued to an unfinished last line.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text + last_time + " end\n";
}

std::optional<std::string> read_levels_line(const std::filesystem::path& data_folder) {
    std::ifstream in(data_folder / kLevelsFileName, std::ios::binary);
    // No value means the file could not be opened; an empty file gives an empty string instead.
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// has_session_log_name must accept what this produces, and open_in relies on its first 19
// characters being the date and time.
std::string session_log_file_name(const LocalTime& t) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d.txt", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return name;
}

void prune_session_logs(const std::filesystem::path& folder, const std::filesystem::path& keep) {
    namespace fs = std::filesystem;
    std::error_code ec;
    struct Log {
        fs::path path;
        bool from_the_future;
        fs::file_time_type written;
    };
    std::vector<Log> logs;
    // A minute's leeway for the file system's coarser clock.
    const fs::file_time_type now = fs::file_time_type::clock::now() + std::chrono::minutes(1);
    // If the folder cannot be opened, the iterator starts at its end and nothing is pruned.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!is_session_log(entry)) continue;
        const fs::file_time_type written = entry.last_write_time(ec);
        // A log whose time cannot be read is left out of the list, so it is neither counted nor
        // removed.
        if (ec) continue;
        logs.push_back({entry.path(), written > now, written});
    }
    // Newest first.
    std::sort(logs.begin(), logs.end(), [](const Log& a, const Log& b) {
        // When just one of the two is stamped ahead of now, the other sorts first, which puts such
        // logs at the end where they are dropped first.
        if (a.from_the_future != b.from_the_future) return b.from_the_future;
        if (a.written != b.written) return a.written > b.written;
        // For equal times the greater name comes first, which keeps the order definite.
        return a.path.filename() > b.path.filename();
    });
    std::uintmax_t total = 0;
    int kept = 0;
    for (const Log& log : logs) {
        const std::uintmax_t size = fs::file_size(log.path, ec);
        // A log that does not fit adds nothing to the total, so a smaller, older one may still be
        // kept: of 60, 50 and 30 MiB, the 50 goes and the 30 stays. An unreadable size counts as
        // 0.
        const bool fits = kept < kSessionLogsKept && total + (ec ? 0 : size) <= kSessionLogsMaxBytes;
        // Paths are compared as written, so keep must be spelled with the same folder as the one
        // passed in. A kept log uses up count and bytes even when it exceeds the limits.
        if (fits || log.path == keep) {
            ++kept;
            total += ec ? 0 : size;
        } else {
            fs::remove(log.path, ec);
        }
    }
}

std::optional<std::string> prepare_replay_folder(const std::filesystem::path& folder, const SessionHeader& header) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create the folder: " + ec.message();
    const auto levels = folder / kLevelsFileName;
    if (header.levels_line) {
        std::ofstream out(levels, std::ios::binary | std::ios::trunc);
        // The header stores the line without its break, so one is added here; read_levels_line
        // strips it again.
        out << *header.levels_line << "\r\n";
        // Flushing first brings a failed write to light in the check that follows.
        out.flush();
        if (!out) return "cannot write " + utf8_of(levels) + ": " + std::strerror(errno);
    } else {
        // Removing a file that is not there is no error, so a folder without a levels file passes.
        std::filesystem::remove(levels, ec);
        if (ec) return "cannot remove " + utf8_of(levels) + ": " + ec.message();
    }
    const auto marker = folder / kBasqueMarkerFileName;
    const bool present = std::filesystem::exists(marker, ec);
    // An unwanted marker is reported rather than deleted, leaving that decision to the caller.
    if (present && !header.basque_marker)
        return std::string(kBasqueMarkerFileName) + " is there, but the session ran without it";
    if (!present && header.basque_marker) {
        // Opening the stream is enough to create the marker, which is left empty because only its
        // presence is checked here.
        std::ofstream out(marker, std::ios::binary);
        if (!out) return "cannot write " + utf8_of(marker) + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

std::optional<std::string> SessionLogFile::open_in(const std::filesystem::path& data_folder, const LocalTime& start,
                                                   const SessionHeader& header) {
    const auto folder = data_folder / kSessionsFolderName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create " + utf8_of(folder) + ": " + ec.message();
    // Two sessions begun within one second get names of their own.
    std::filesystem::path file = folder / session_log_file_name(start);
    // Cutting the stem to its 19 characters of date and time makes "_3" replace "_2" instead of
    // following it.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (file.stem().string().substr(0, 19) + "_" + std::to_string(n) + ".txt");
    // A copy is stamped so that the header's start agrees with the file name, whatever start the
    // caller's header held.
    SessionHeader stamped = header;
    stamped.start = start;
    if (auto problem = open(file, stamped)) return "cannot write " + utf8_of(file) + ": " + *problem;
    // Pruning waits until the header has been flushed, so the new log is recognised, counted among
    // those kept and protected by its path.
    prune_session_logs(folder, file);
    return std::nullopt;
}

std::optional<std::string> SessionLogFile::open(const std::filesystem::path& file, const SessionHeader& header) {
    path_ = file;
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) return std::strerror(errno);
    // The header is flushed before the check, so a disk that refuses the data is reported here and
    // not at the first event.
    out_ << session_header_text(header) << std::flush;
    if (!out_) return std::strerror(errno);
    return std::nullopt;
}

void SessionLogFile::write(const ScenarioEvent& event) {
    // Without an open log, events are dropped quietly, so callers need not check first.
    if (!out_.is_open()) return;
    out_ << scenario_line(event) << '\n' << std::flush;
}

void SessionLogFile::note(const std::string& text) {
    if (!out_.is_open()) return;
    std::string line = text;
    // A line break inside the text would put the remainder on a line without '#', where it would
    // be read as an event.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    out_ << "# note " << line << '\n' << std::flush;
}

}  // namespace velorin
