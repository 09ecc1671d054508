#pragma once
// The route the program edits and drives: its segments with the numbers and
// the mode a route file holds, where the route came from and whether it was
// edited since. The Trainer owns it; the editor's grid (MSFlexGrid1 of
// Tabla_recorrido) is written from it, and the chart, the route files, the
// run, the report and the chooser read it.

#include <optional>
#include <string>
#include <vector>

#include "sim/route_of_segments.h"

namespace velorin {

// A segment's items in the order of the editor's columns.
enum RouteColumn : int {
    kSegmentColumn = 0,
    kDistanceColumn = 1,  // hidden; always derived from speed and time
    kGradientColumn = 2,
    kSpeedColumn = 3,
    kTimeColumn = 4,
    kModeColumn = 5,
};

// One number of a segment with the text it is shown as, in the regional
// notation: the number's own text where the program wrote it, what the
// student typed where it was edited. The value is what that text reads as
// (nothing for an empty cell or one that holds no number), so every reader
// sees the number the editor shows, and a message can quote what was typed.
struct SegmentNumber {
    std::optional<double> value;
    std::string text;
};
// The number as the program writes it: its general text (15 significant
// digits), and the value that text reads as.
SegmentNumber shown_number(double value, char decimal_separator);
// A text as typed or read from a file, and what it reads as.
SegmentNumber typed_number(std::string text, char decimal_separator);

struct Segment {
    SegmentNumber distance_m, gradient_pct, speed_kmh, time_s;
    std::string mode;  // "M": the student's pedals; anything else the automatic driver's

    // The number in column kDistanceColumn .. kTimeColumn.
    SegmentNumber& number(int column);
    const SegmentNumber& number(int column) const;
};

struct Route {
    std::vector<Segment> segments;  // segment 1 first
    // The route choice (1..6) of the file it was loaded from, 0 for a random
    // table; and whether a cell was edited since.
    int choice = 0;
    bool changed = false;
    // The name of a route file that is none of those six (an exercise's
    // own), when the route was loaded from one; empty otherwise.
    std::string other_file;
    // The totals the chart shows (and the progress of a run divides by),
    // as the last chart refresh, random table or start summed them.
    float length_m = 0, duration_s = 0;
};

// The first gradient, speed or time of segments 1..n that is not a number,
// in driving order (segment by segment, left to right), or else the first
// segment with a value outside the limits of its column (models/segment_limits.h).
struct BadCell {
    int segment = 0;
    int column = 0;
    bool out_of_limits = false;  // a number, but no road has it
};
std::optional<BadCell> first_bad_cell(const Route& route);

struct RouteTotals {
    float length_m = 0;
    float duration_s = 0;
    double elevation_m = 0;
};
// The chart refresh's pass over the route: distances recomputed from speed
// and time, stops (speed 0) flattened to distance and gradient 0, and the
// totals. Expects every gradient, speed and time to be a number.
RouteTotals recompute_route(Route& route, char decimal_separator);

// The route as a run drives it, read once: every segment with its numbers,
// and the sums of the distances and times.
RouteOfSegments route_to_drive(const Route& route);

// Distance in m of a segment driven at `speed_kmh` for `time_s`.
inline double segment_distance_m(double speed_kmh, double time_s) { return speed_kmh * time_s * 1000 / 3600; }

}  // namespace velorin
