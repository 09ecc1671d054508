#include "routes/route_files.h"

#include "files/read_limited.h"
#include "files/replace_file.h"

#include <array>
#include <cerrno>
#include <system_error>


#include "app/desktop.h"
#include "app/trainer.h"
#include "files/utf8_path.h"
#include "routes/loaded_route.h"
#include "routes/profile_chart.h"
#include "routes/route_editor.h"
#include "routes/route_table.h"
#include "models/segment_limits.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace fs = std::filesystem;

namespace {

// A route of 19 segments is under 1 KiB; a file far larger is not a route.
constexpr std::size_t kRouteFileLimit = std::size_t{64} * 1024;
constexpr size_t kItemsPerSegment = 4;

// Windows-1252 0x80..0x9F; the five holes of the code page keep their C1
// code points, as the system's own conversion does.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Next code point of UTF-8 text, or nothing for a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) return std::nullopt;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    at += static_cast<size_t>(length);
    return cp;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }

struct Item {
    std::string text;
    int line = 0;
};

struct Items {
    std::vector<Item> items;
    std::optional<RouteFileProblem> problem;
};

// Consumes one line end at `at` (CR LF counts once).
void skip_line_end(std::string_view bytes, size_t& at, int& line) {
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    ++at;
    ++line;
}

// Splits at most `most` items: what follows them is never looked at.
Items split_items(std::string_view bytes, size_t most) {
    Items out;
    size_t at = 0;
    int line = 1;
    bool after_comma = false;  // a comma promises one more item, even an empty one
    while (out.items.size() < most) {
        while (at < bytes.size() && is_blank(bytes[at])) ++at;
        if (at == bytes.size() || is_line_end(bytes[at])) {
            if (after_comma) out.items.push_back({"", line});
            after_comma = false;
            if (at == bytes.size()) break;
            skip_line_end(bytes, at, line);
            continue;
        }
        Item item{"", line};
        if (bytes[at] == '"') {
            const size_t close = bytes.find_first_of("\"\r\n", at + 1);
            if (close == std::string_view::npos || bytes[close] != '"') {
                RouteFileProblem p;
                p.kind = RouteFileProblem::Kind::UnclosedQuote;
                p.line = line;
                out.problem = p;
                return out;
            }
            item.text = std::string(bytes.substr(at + 1, close - at - 1));
            // Whatever stands between the closing quote and the separator is
            // not part of any item.
            at = close + 1;
            while (at < bytes.size() && bytes[at] != ',' && !is_line_end(bytes[at])) ++at;
        } else {
            const size_t start = at;
            while (at < bytes.size() && bytes[at] != ',' && !is_line_end(bytes[at])) ++at;
            size_t end = at;
            while (end > start && is_blank(bytes[end - 1])) --end;
            item.text = std::string(bytes.substr(start, end - start));
        }
        out.items.push_back(std::move(item));
        after_comma = at < bytes.size() && bytes[at] == ',';
        if (after_comma) {
            ++at;
        } else if (at < bytes.size()) {
            skip_line_end(bytes, at, line);
        }
    }
    return out;
}

RouteFileProblem problem_at(RouteFileProblem::Kind kind, int line) {
    RouteFileProblem p;
    p.kind = kind;
    p.line = line;
    return p;
}

std::string problem_text(const Trainer& t, const RouteFileProblem& p) {
    const int language = t.language;
    switch (p.kind) {
        case RouteFileProblem::Kind::TooManySegments:
            return message_text("route_too_many_segments", language, {{"max", std::to_string(kMaxFileSegments)}});
        case RouteFileProblem::Kind::ShortRecord:
            return message_text("route_short_record", language, {{"count", std::to_string(p.items)}});
        case RouteFileProblem::Kind::NotANumber:
            return message_text("route_not_a_number", language,
                                {{"item", p.item}, {"column", route_column_name(t, p.column)}});
        case RouteFileProblem::Kind::OutOfLimits: {
            const SegmentLimit& limit = segment_limit(p.column);
            return message_text("route_value_range", language,
                                {{"item", p.item},
                                 {"column", route_column_name(t, p.column)},
                                 {"lowest", number_text(limit.lowest, t.decimal_separator())},
                                 {"highest", number_text(limit.highest, t.decimal_separator())}});
        }
        case RouteFileProblem::Kind::ExtraItems:
            return message_text("route_extra_items", language, {{"count", std::to_string(kItemsPerSegment)}});
        case RouteFileProblem::Kind::UnclosedQuote: return message_text("route_unclosed_quote", language);
        case RouteFileProblem::Kind::TooLarge:
        case RouteFileProblem::Kind::Missing:
        case RouteFileProblem::Kind::Unreadable: break;
    }
    return p.reason;
}

void report(Trainer& t, const std::string& text) {
    t.desktop.message(t.text(105), text, MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
}

void report_file_problem(Trainer& t, const fs::path& path, const RouteFileProblem& p) {
    const int language = t.language;
    const std::string file = utf8_of(path);
    switch (p.kind) {
        case RouteFileProblem::Kind::Missing: report(t, message_text("route_file_missing", language, {{"file", file}})); return;
        case RouteFileProblem::Kind::Unreadable:
            report(t, message_text("route_file_unreadable", language, {{"file", file}, {"reason", p.reason}}));
            return;
        case RouteFileProblem::Kind::TooLarge:
            report(t, message_text("route_file_too_large", language,
                                   {{"file", file},
                                    {"size", std::to_string(p.size)},
                                    {"max", std::to_string(kRouteFileLimit)}}));
            return;
        default:
            report(t, message_text("route_file_bad", language,
                                   {{"file", file}, {"line", std::to_string(p.line)}, {"problem", problem_text(t, p)}}));
    }
}

// Lowercase ASCII; route file names are plain ASCII.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The file text in the route form: "-4" stays "-4", 2.5 is "2.5", integers
// carry no point.
std::string file_number(double value) { return number_text(value, '.'); }


}  // namespace

fs::path find_route_file(const fs::path& folder, const std::string& name) {
    // The name as it is spelt on the disk, also where the file system ignores
    // case (Windows), so messages and the editor show the file's own name; a
    // file of exactly that name wins where case matters.
    std::error_code ec;
    const std::string wanted = lower(name);
    std::optional<fs::path> other_case;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file_name = it->path().filename().string();
        if (file_name == name) return it->path();
        if (!other_case && lower(file_name) == wanted) other_case = it->path();
    }
    return other_case.value_or(folder / name);
}

std::optional<fs::path> route_file_path(const Trainer& t, int choice) {
    if (choice >= 1 && choice <= 5) return find_route_file(t.data_dir, "Recorrido" + std::to_string(choice) + ".txt");
    if (choice == kStudentRouteChoice) return find_route_file(t.data_dir, kStudentRouteFileName);
    return std::nullopt;
}

std::string cp1252_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        append_utf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
    }
    return out;
}

std::optional<std::string> utf8_to_cp1252(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const auto cp = next_code_point(text, at);
        if (!cp) return std::nullopt;
        if (*cp < 0x80 || (*cp >= 0xA0 && *cp <= 0xFF)) {
            out += static_cast<char>(*cp);
            continue;
        }
        size_t i = 0;
        while (i < kHighControls.size() && kHighControls[i] != *cp) ++i;
        if (i == kHighControls.size()) return std::nullopt;
        out += static_cast<char>(0x80 + i);
    }
    return out;
}

ParsedRoute parse_route_text(std::string_view bytes, char decimal_separator) {
    ParsedRoute route;
    // A teacher's editor may have saved the file as UTF-8 with its mark.
    const bool utf8 = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (utf8) bytes.remove_prefix(3);
    const auto as_utf8 = [utf8](const std::string& text) { return utf8 ? text : cp1252_to_utf8(text); };
    // One item past the last segment a file may hold is enough to refuse it.
    Items split = split_items(bytes, kMaxFileSegments * kItemsPerSegment + 1);
    const auto& items = split.items;
    for (size_t first = 0; first < items.size(); first += kItemsPerSegment) {
        // A segment begins on a line of its own: an item after the fourth on
        // a line is that line's fault, not a short last segment's.
        if (first > 0 && items[first].line == items[first - 1].line) {
            route.problem = problem_at(RouteFileProblem::Kind::ExtraItems, items[first].line);
            return route;
        }
        if (route.segments.size() == static_cast<size_t>(kMaxFileSegments)) {
            route.problem = problem_at(RouteFileProblem::Kind::TooManySegments, items[first].line);
            return route;
        }
        if (first + kItemsPerSegment > items.size()) {
            // Items cut short by an unclosed quote are that quote's fault.
            RouteFileProblem p = problem_at(RouteFileProblem::Kind::ShortRecord, items.back().line);
            p.items = static_cast<int>(items.size() - first);
            route.problem = split.problem ? *split.problem : p;
            return route;
        }
        RouteRecord record;
        std::string* cells[] = {&record.gradient, &record.speed, &record.time};
        const int columns[] = {kGradientColumn, kSpeedColumn, kTimeColumn};
        for (size_t k = 0; k < 3; ++k) {
            const Item& item = items[first + k];
            if (item.text.empty()) continue;  // an empty item leaves its cell empty
            const auto value = parse_number(item.text, '.');
            if (!value || !within_segment_limits(columns[k], *value)) {
                RouteFileProblem p = problem_at(
                    value ? RouteFileProblem::Kind::OutOfLimits : RouteFileProblem::Kind::NotANumber, item.line);
                p.column = columns[k];
                p.item = as_utf8(item.text);
                route.problem = p;
                return route;
            }
            *cells[k] = number_text(*value, decimal_separator);
        }
        record.mode = as_utf8(items[first + 3].text);
        route.segments.push_back(std::move(record));
    }
    // An unclosed quote is only known once the items before it were read.
    if (split.problem) route.problem = split.problem;
    return route;
}

bool seleccion_ficheros(Trainer& t, const fs::path& path) {
    const LimitedRead bytes = read_at_most(path, kRouteFileLimit, Beyond::Refuse);
    if (bytes.error) {
        RouteFileProblem p = problem_at(
            *bytes.error == ENOENT ? RouteFileProblem::Kind::Missing : RouteFileProblem::Kind::Unreadable, 0);
        // A pipe or a device is refused unread; the system has no word for it.
        p.reason = *bytes.error == EINVAL ? message_text("route_file_not_regular", t.language)
                                          : std::generic_category().message(*bytes.error);
        report_file_problem(t, path, p);
        return false;
    }
    if (bytes.longer) {
        RouteFileProblem p = problem_at(RouteFileProblem::Kind::TooLarge, 0);
        p.size = bytes.size;
        report_file_problem(t, path, p);
        return false;
    }
    const ParsedRoute route = parse_route_text(bytes.bytes, t.decimal_separator());
    if (route.problem) {
        report_file_problem(t, path, *route.problem);
        return false;
    }

    const char sep = t.decimal_separator();
    std::vector<Segment> segments;
    for (const RouteRecord& record : route.segments) {
        Segment& segment = segments.emplace_back();
        segment.gradient_pct = typed_number(record.gradient, sep);
        segment.speed_kmh = typed_number(record.speed, sep);
        segment.time_s = typed_number(record.time, sep);
        segment.mode = record.mode;
        const auto speed = segment.speed_kmh.value, time = segment.time_s.value;
        segment.distance_m = speed && time ? shown_number(1000 * (*time * *speed) / 3600, sep) : SegmentNumber{};
    }
    set_route_segments(t, std::move(segments));
    t.tabla_recorrido.route_loading = true;
    // The count the loader writes must not regenerate the table it describes:
    // route_loading makes the change handling let it pass once.
    t.tabla_recorrido.N_tramos.caption = std::to_string(t.route.segments.size());
    N_tramos_Change(t);
    return true;
}

void open_route_choice(Trainer& t, int choice) {
    const auto path = route_file_path(t, choice);
    if (!path) return;
    if (!seleccion_ficheros(t, *path)) return;
    note_route_loaded(t, choice);
    if (auto problem = refresca_grafica(t)) report_chart_problem(t, *problem);
}

StudentRouteText student_route_text(const Trainer& t) {
    StudentRouteText out;
    const int language = t.language;
    const std::string file = kStudentRouteFileName;
    if (auto bad = first_bad_cell(t.route)) {
        out.refusal = bad_cell_text(t, *bad, "route_save", file);
        return out;
    }
    int number = 0;
    for (const Segment& segment : t.route.segments) {
        ++number;
        std::string line;
        for (int column : {kGradientColumn, kSpeedColumn, kTimeColumn})
            line += file_number(segment.number(column).value.value_or(0)) + ",";
        // The mode is stored between quotes without escaping, so a quote or
        // a comma in it would change the file's items when read back.
        const auto mode_bytes = utf8_to_cp1252(segment.mode);
        if (!mode_bytes || mode_bytes->find_first_of("\",\r\n") != std::string::npos) {
            out.refusal = message_text("route_save_mode", language,
                                       {{"file", file}, {"segment", std::to_string(number)}, {"mode", segment.mode}});
            return out;
        }
        out.bytes += line + "\"" + *mode_bytes + "\"\r\n";
    }
    return out;
}

void save_student_route(Trainer& t) {
    const fs::path path = t.data_dir / kStudentRouteFileName;
    const StudentRouteText text = student_route_text(t);
    if (text.refusal) {
        report(t, *text.refusal);
        return;
    }
    if (auto failure = replace_file(path, text.bytes)) {
        report(t, message_text("route_save_failed", t.language, {{"file", utf8_of(path)}, {"reason", *failure}}));
        return;
    }
    // The table is the student route now, whatever it was loaded from.
    note_route_loaded(t, kStudentRouteChoice);
}

}  // namespace velorin
