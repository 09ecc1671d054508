#pragma once
// The route table: the grid MSFlexGrid1 of Tabla_recorrido, a view of the
// Route. Every cell is written from the route's segments; what the student
// types is taken into the route as it is typed (route_editor.h).

#include <array>
#include <string>
#include <vector>

#include "models/route.h"

namespace velorin {

class Trainer;
namespace ui {
struct Grid;
}

inline constexpr int kRouteColumns = 6;
inline constexpr std::array<int, kRouteColumns> kRouteColumnWidths{500, 0, 1800, 2100, 1800, 800};
// A route file holds at most this many segments; the editor's own count stops
// at kMaxTypedSegments.
inline constexpr int kMaxFileSegments = 19;
inline constexpr int kMaxTypedSegments = 11;

ui::Grid& route_grid(Trainer& t);

// The route now has these segments: the grid takes one row for each (with
// its six columns, their widths and the header row kept) and shows them.
void set_route_segments(Trainer& t, std::vector<Segment> segments);
void write_route_headers(Trainer& t);
// Writes the cells of segment `number` (1 for the first) from the route.
void show_route_segment(Trainer& t, int number);
// Writes every segment's cells from the route.
void show_route_segments(Trainer& t);

// The translated header of a number column, for messages.
std::string route_column_name(const Trainer& t, int column);

// The message about `bad` for `action` ("route_save", "route_start",
// "route_chart"), naming the segment, the column and the cell's text; `file`
// fills the message's {file} where it has one.
std::string bad_cell_text(const Trainer& t, const BadCell& bad, const std::string& action,
                          const std::string& file = {});

// Keeps the grid's selected cell on a segment cell (rows 1..n, columns 1..5)
// after the table changed size.
void keep_selection_on_segments(ui::Grid& grid);

}  // namespace velorin
