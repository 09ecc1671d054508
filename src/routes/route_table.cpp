#include "routes/route_table.h"

#include <algorithm>

#include "app/trainer.h"
#include "routes/segment_limits.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

ui::Grid& route_grid(Trainer& t) { return t.tabla_recorrido.MSFlexGrid1; }
const ui::Grid& route_grid(const Trainer& t) { return t.tabla_recorrido.MSFlexGrid1; }

int segment_count(const Trainer& t) { return std::max(0, route_grid(t).rows - 1); }

void shape_route_grid(Trainer& t, int segments) {
    ui::Grid& grid = route_grid(t);
    grid.resize(segments + 1, kRouteColumns);
    grid.fixed_rows = 1;
    grid.fixed_cols = 1;
    grid.col_widths.assign(kRouteColumnWidths.begin(), kRouteColumnWidths.end());
    keep_selection_on_segments(grid);
}

void write_route_headers(Trainer& t) {
    ui::Grid& grid = route_grid(t);
    // "Espacio m" and "Modo" are the same in every language.
    grid.cell(0, kDistanceColumn) = "Espacio m";
    grid.cell(0, kGradientColumn) = t.text(77);
    grid.cell(0, kSpeedColumn) = t.text(47);
    grid.cell(0, kTimeColumn) = t.text(56);
    grid.cell(0, kModeColumn) = "Modo";
}

std::optional<double> route_number(const Trainer& t, int row, int column) {
    const ui::Grid& grid = route_grid(t);
    if (!grid.has_cell(row, column)) return std::nullopt;
    return parse_number(grid.cell(row, column), t.decimal_separator());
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

std::optional<BadCell> first_bad_cell(const Trainer& t) {
    for (int row = 1; row <= segment_count(t); ++row) {
        const auto gradient = route_number(t, row, kGradientColumn);
        const auto speed = route_number(t, row, kSpeedColumn);
        const auto time = route_number(t, row, kTimeColumn);
        if (!gradient) return BadCell{row, kGradientColumn};
        if (!speed) return BadCell{row, kSpeedColumn};
        if (!time) return BadCell{row, kTimeColumn};
        if (auto column = segment_out_of_limits(*gradient, *speed, *time)) return BadCell{row, *column, true};
    }
    return std::nullopt;
}

std::string bad_cell_text(const Trainer& t, const BadCell& bad, const std::string& action, const std::string& file) {
    const SegmentLimit& limit = segment_limit(bad.column);
    const char sep = t.decimal_separator();
    const ui::Grid& grid = route_grid(t);
    return message_text(action + (bad.out_of_limits ? "_range" : "_cell"), t.language,
                        {{"file", file},
                         {"segment", std::to_string(bad.segment)},
                         {"column", route_column_name(t, bad.column)},
                         {"value", grid.has_cell(bad.segment, bad.column) ? grid.cell(bad.segment, bad.column) : ""},
                         {"lowest", number_text(limit.lowest, sep)},
                         {"highest", number_text(limit.highest, sep)}});
}

RouteTotals recompute_route_cells(Trainer& t) {
    ui::Grid& grid = route_grid(t);
    const char sep = t.decimal_separator();
    RouteTotals totals;
    for (int row = 1; row <= segment_count(t); ++row) {
        const double speed = route_number(t, row, kSpeedColumn).value_or(0);
        const double time = route_number(t, row, kTimeColumn).value_or(0);
        if (speed != 0) {
            grid.cell(row, kDistanceColumn) = number_text(segment_distance_m(speed, time), sep);
        } else {
            // A stop covers no ground, so it cannot climb either.
            grid.cell(row, kDistanceColumn) = "0";
            grid.cell(row, kGradientColumn) = "0";
        }
        // The cells are the route: the totals are read back from what they now say.
        const double distance = route_number(t, row, kDistanceColumn).value_or(0);
        const double gradient = route_number(t, row, kGradientColumn).value_or(0);
        totals.elevation_m += distance * gradient / 100;
        totals.duration_s += static_cast<float>(time);
        totals.length_m += static_cast<float>(distance);
    }
    return totals;
}

RouteOfSegments read_route(const Trainer& t) {
    const ui::Grid& grid = route_grid(t);
    std::vector<RouteSegment> segments;
    for (int row = 1; row <= segment_count(t); ++row)
        segments.push_back({route_number(t, row, kDistanceColumn), route_number(t, row, kGradientColumn),
                            route_number(t, row, kSpeedColumn), route_number(t, row, kTimeColumn),
                            segment_mode_of(grid.cell(row, kModeColumn))});
    return route_of_segments(std::move(segments));
}

void keep_selection_on_segments(ui::Grid& grid) {
    if (grid.rows > 1) grid.row = std::clamp(grid.row, 1, grid.rows - 1);
    if (grid.cols > 1) grid.col = std::clamp(grid.col, 1, grid.cols - 1);
}

}  // namespace velorin
