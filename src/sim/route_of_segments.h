#pragma once
// A route as a run drives it: its segments, copied once from the program's
// Route when the run starts, and the runner, a pure function of the route, the
// segment being driven and the route clock.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velorin {

// Only "M" exactly hands the pedals to the student; every other mode, "m"
// and the empty one included, is the automatic driver's.
enum class SegmentMode : int8_t { Automatic, Student };
SegmentMode segment_mode_of(std::string_view mode_text);

// One segment. Each number as the route holds it; nothing where it holds no
// number.
struct RouteSegment {
    std::optional<double> distance_m, gradient_pct, speed_kmh, time_s;
    SegmentMode mode = SegmentMode::Automatic;
};

struct RouteOfSegments {
    std::vector<RouteSegment> segments;  // segment 1 first
    // Sums of the distances and times in row order, in float, a missing
    // number counting 0; the last segment ends exactly at duration_s.
    float length_m = 0, duration_s = 0;
};
RouteOfSegments route_of_segments(std::vector<RouteSegment> segments);

// What a run holds while it drives a segment.
struct RoutePosition {
    int16_t segment = 0;  // 1 for the first
    float end_time_s = 0;  // the route time at which the segment is left
    float target_speed_kmh = 0;
    float slope = 0;  // fraction, positive uphill
    SegmentMode mode = SegmentMode::Automatic;
};

// The position at the start of a run: segment 1 as its cells read.
RoutePosition first_position(const RouteOfSegments& route);

enum class RouteStep : int8_t {
    Drive,        // on in the same segment
    NextSegment,  // into the next one
    Finished,     // the route clock has reached the route's duration
};
struct RouteScan {
    RouteStep step = RouteStep::Drive;
    RoutePosition position;  // where the run goes on: `now` unless NextSegment
};

// One scan of a running route at route time `route_time_s`, from the
// position `now` (its slope as the road has it now: the student may have
// moved it, and reverse turns it round).
RouteScan scan_route(const RouteOfSegments& route, const RoutePosition& now, float route_time_s);

}  // namespace velorin
