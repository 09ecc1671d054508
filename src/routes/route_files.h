#pragma once
// Route files: the five predefined routes and the student route, beside the
// program. One segment per line, four comma-separated items (gradient %,
// speed km/h, time s, quoted mode), Windows-1252 text with CR LF line ends.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_folder.h"

namespace velorin {

class Trainer;

inline constexpr int kStudentRouteChoice = 6;

// `name` in `folder`, or the one file there whose name differs from it only
// in case; `folder / name` when neither exists.
std::filesystem::path find_route_file(const std::filesystem::path& folder, const std::string& name);

// The file of route choice 1..6 in the data folder; nothing for other choices.
std::optional<std::filesystem::path> route_file_path(const Trainer& t, int choice);

// Single-byte Windows-1252 text and the program's UTF-8 strings. A character
// that the code page does not have gives nothing.
std::string cp1252_to_utf8(std::string_view bytes);
std::optional<std::string> utf8_to_cp1252(std::string_view text);

// One segment as read, its number items already in the cells' regional form.
struct RouteRecord {
    std::string gradient, speed, time, mode;
};

struct RouteFileProblem {
    enum class Kind {
        Missing,
        Unreadable,
        TooLarge,
        TooManySegments,
        ShortRecord,
        ExtraItems,
        NotANumber,
        OutOfLimits,
        UnclosedQuote
    };
    Kind kind = Kind::Unreadable;
    int line = 0;         // 1-based line of the item at fault
    int column = 0;       // route column of a bad number item
    std::uintmax_t size = 0;  // the size of a file too large to be a route
    int items = 0;        // items of a short last record
    std::string item;     // the text of a bad number item or of one out of its limits
    std::string reason;   // why the file could not be read
};

struct ParsedRoute {
    std::vector<RouteRecord> segments;
    std::optional<RouteFileProblem> problem;
};

// Reads the text of a route file item by item: an item ends at a comma or a
// line end (CR LF, LF or CR), blanks before it are skipped, a quoted item runs
// to its closing quote, four items make a segment, a segment begins on a line
// of its own, lines holding nothing are passed over. Number items take a
// period and may lack the digit before it, and must be within the limits of
// their column. Reading stops at the first item of a 20th segment.
ParsedRoute parse_route_text(std::string_view bytes, char decimal_separator);

// The reader (selección_ficheros): makes the file's segments the Route,
// shown in the editor's grid, and sets the segment count. A file over 64 KiB is refused before it is read. A file that cannot be read whole changes nothing;
// the message names the file, the line and the problem. True when loaded.
bool seleccion_ficheros(Trainer& t, const std::filesystem::path& path);

// Route choice 1..6: load that file, then refresh the chart. Choice 0 (the
// chooser cancelled or closed) does nothing.
void open_route_choice(Trainer& t, int choice);

// The lines of the student route for the Route as it stands, or a message
// text explaining which cell keeps it from being stored.
struct StudentRouteText {
    std::string bytes;
    std::optional<std::string> refusal;
};
StudentRouteText student_route_text(const Trainer& t);

// ChameleonBtn1 of Tabla_recorrido: writes the table to the student route,
// through a temporary file renamed over the old one.
void save_student_route(Trainer& t);

}  // namespace velorin
