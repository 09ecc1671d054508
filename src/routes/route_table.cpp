/*
 * Keeps the route grid showing what t.route.segments holds; the code here copies from the route to
 * the grid, not back. Row 0 is the header, and segment n sits in row n and at vector index n - 1.
 * set_route_segments replaces the segments, resizes the grid and rewrites the segment rows, while
 * the headers are written separately by write_route_headers.
 */
#include "routes/route_table.h"

#include <algorithm>

#include "app/trainer.h"
#include "models/segment_limits.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

ui::Grid& route_grid(Trainer& t) { return t.tabla_recorrido.MSFlexGrid1; }

void set_route_segments(Trainer& t, std::vector<Segment> segments) {
    t.route.segments = std::move(segments);
    ui::Grid& grid = route_grid(t);
    // One row more than the segments, for the header: 19 segments need 20 rows, and an empty route
    // leaves the header alone.
    grid.resize(static_cast<int>(t.route.segments.size()) + 1, kRouteColumns);
    grid.fixed_rows = 1;
    grid.fixed_cols = 1;
    grid.col_widths.assign(kRouteColumnWidths.begin(), kRouteColumnWidths.end());
    // A shorter route can leave the selection below the last row, so it is pulled back after the
    // resize.
    keep_selection_on_segments(grid);
    show_route_segments(t);
}

void write_route_headers(Trainer& t) {
    ui::Grid& grid = route_grid(t);
    // "Espacio m" and "Modo" are the same in every language.
    grid.cell(0, kDistanceColumn) = "Espacio m";
    // These text numbers are repeated in route_column_name; change both together, or messages will
    // name a column differently from its header.
    grid.cell(0, kGradientColumn) = t.text(77);
    grid.cell(0, kSpeedColumn) = t.text(47);
    grid.cell(0, kTimeColumn) = t.text(56);
    grid.cell(0, kModeColumn) = "Modo";
}

// `number` must be between 1 and the segment count, as nothing here checks it.
void show_route_segment(Trainer& t, int number) {
    ui::Grid& grid = route_grid(t);
    const Segment& segment = t.route.segments[static_cast<size_t>(number - 1)];
    grid.cell(number, kSegmentColumn) = std::to_string(number);
    for (int column : {kDistanceColumn, kGradientColumn, kSpeedColumn, kTimeColumn})
        grid.cell(number, column) = segment.number(column).text;
    grid.cell(number, kModeColumn) = segment.mode;
}

void show_route_segments(Trainer& t) {
    for (int number = 1; number <= static_cast<int>(t.route.segments.size()); ++number) show_route_segment(t, number);
}

std::string route_column_name(const Trainer& t, int column) {
    switch (column) {
        case kGradientColumn: return t.text(77);
        case kSpeedColumn: return t.text(47);
        case kTimeColumn: return t.text(56);
        case kDistanceColumn: return "Espacio m";
        default: return "Modo";
    }
}

std::string bad_cell_text(const Trainer& t, const BadCell& bad, const std::string& action, const std::string& file) {
    const SegmentLimit& limit = segment_limit(bad.column);
    const char sep = t.decimal_separator();
    const Segment& segment = t.route.segments[static_cast<size_t>(bad.segment - 1)];
    // The suffix picks the message: "route_start" becomes "route_start_range" for a number outside
    // its limits and "route_start_cell" otherwise.
    return message_text(action + (bad.out_of_limits ? "_range" : "_cell"), t.language,
                        {{"file", file},
                         {"segment", std::to_string(bad.segment)},
                         {"column", route_column_name(t, bad.column)},
                         {"value", segment.number(bad.column).text},
                         {"lowest", number_text(limit.lowest, sep)},
                         {"highest", number_text(limit.highest, sep)}});
}

void keep_selection_on_segments(ui::Grid& grid) {
    // With only the header row the upper bound would be 0, below the lower one, which std::clamp
    // does not allow. With 6 rows, a selected row 9 becomes 5.
    if (grid.rows > 1) grid.row = std::clamp(grid.row, 1, grid.rows - 1);
    if (grid.cols > 1) grid.col = std::clamp(grid.col, 1, grid.cols - 1);
}

}  // namespace velorin
