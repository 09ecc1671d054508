#pragma once
// The route table: the grid MSFlexGrid1 of Tabla_recorrido, the one store of
// the route being edited and driven. Every cell is text; numbers are read
// from it in the user's regional format whenever they are used.

#include <array>
#include <optional>
#include <string>

#include "sim/route_of_segments.h"

namespace velorin {

class Trainer;
namespace ui {
struct Grid;
}

enum RouteColumn : int {
    kSegmentColumn = 0,
    kDistanceColumn = 1,  // hidden; always derived from speed and time
    kGradientColumn = 2,
    kSpeedColumn = 3,
    kTimeColumn = 4,
    kModeColumn = 5,
};
inline constexpr int kRouteColumns = 6;
inline constexpr std::array<int, kRouteColumns> kRouteColumnWidths{500, 0, 1800, 2100, 1800, 800};
// A route file holds at most this many segments; the editor's own count stops
// at kMaxTypedSegments.
inline constexpr int kMaxFileSegments = 19;
inline constexpr int kMaxTypedSegments = 11;

ui::Grid& route_grid(Trainer& t);
const ui::Grid& route_grid(const Trainer& t);

// The segments of the table: its rows below the header. This is the count
// that N_tramos shows whenever that field holds a usable count.
int segment_count(const Trainer& t);

// The six columns with their widths, and the header row.
void shape_route_grid(Trainer& t, int segments);
void write_route_headers(Trainer& t);

// The number a cell holds, read in the regional format; nothing when the cell
// is empty or holds anything else.
std::optional<double> route_number(const Trainer& t, int row, int column);

// The translated header of a number column, for messages.
std::string route_column_name(const Trainer& t, int column);

// The first gradient, speed or time cell of rows 1..n that is not a number,
// in driving order (row by row, left to right), or else the first segment
// with a value outside the limits of its column (routes/segment_limits.h).
struct BadCell {
    int segment = 0;
    int column = 0;
    bool out_of_limits = false;  // a number, but no road has it
};
std::optional<BadCell> first_bad_cell(const Trainer& t);

// The message about `bad` for `action` ("route_save", "route_start",
// "route_chart"), naming the segment and the column; `file` fills the
// message's {file} where it has one.
std::string bad_cell_text(const Trainer& t, const BadCell& bad, const std::string& action,
                          const std::string& file = {});

struct RouteTotals {
    float length_m = 0;
    float duration_s = 0;
    double elevation_m = 0;
};

// The chart refresh's pass over the table: distances recomputed from speed
// and time, stops (speed 0) flattened to distance and gradient "0", and the
// totals. Expects every gradient, speed and time cell to hold a number.
RouteTotals recompute_route_cells(Trainer& t);

// The table as it stands, read once: every row a segment, each number as
// route_number reads its cell, and the sums of the distance and time cells.
RouteOfSegments read_route(const Trainer& t);

// Distance in m of a segment driven at `speed_kmh` for `time_s`.
inline double segment_distance_m(double speed_kmh, double time_s) { return speed_kmh * time_s * 1000 / 3600; }

// Keeps the grid's selected cell on a segment cell (rows 1..n, columns 1..5)
// after the table changed size.
void keep_selection_on_segments(ui::Grid& grid);

}  // namespace velorin
