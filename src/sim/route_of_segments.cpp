#include "sim/route_of_segments.h"

#include "sim/checked_math.h"

namespace velorin {

namespace {

// Segment `number` (1 for the first), or nothing past the last.
const RouteSegment* segment_at(const RouteOfSegments& route, int number) {
    if (number < 1 || static_cast<size_t>(number) > route.segments.size()) return nullptr;
    return &route.segments[static_cast<size_t>(number) - 1];
}

// Entering the next segment. Each value is a statement of its own on its
// cell: a cell without a number, or a segment past the last row, leaves the
// value as it was, the slope as the road has it now included.
RoutePosition next_position(const RouteOfSegments& route, RoutePosition p) {
    assign(p.segment, static_cast<double>(p.segment) + 1);
    const RouteSegment* segment = segment_at(route, p.segment);
    if (!segment) return p;
    // Float sums in row order, as the route's duration is summed, so the last
    // segment ends exactly when the route does.
    if (segment->time_s)
        assign(p.end_time_s, static_cast<double>(p.end_time_s + static_cast<float>(*segment->time_s)));
    p.mode = segment->mode;
    if (segment->distance_m) {
        // A segment that covers no ground (a stop, or 0 s long) cannot climb.
        if (*segment->distance_m == 0)
            p.slope = 0;
        else if (segment->gradient_pct)
            assign(p.slope, *segment->gradient_pct / 100);
    }
    if (segment->speed_kmh) assign(p.target_speed_kmh, *segment->speed_kmh);
    return p;
}

}  // namespace

SegmentMode segment_mode_of(std::string_view mode_text) {
    return mode_text == "M" ? SegmentMode::Student : SegmentMode::Automatic;
}

RouteOfSegments route_of_segments(std::vector<RouteSegment> segments) {
    RouteOfSegments route;
    route.segments = std::move(segments);
    for (const RouteSegment& segment : route.segments) {
        route.length_m += static_cast<float>(segment.distance_m.value_or(0));
        route.duration_s += static_cast<float>(segment.time_s.value_or(0));
    }
    return route;
}

RoutePosition first_position(const RouteOfSegments& route) {
    RoutePosition p;
    p.segment = 1;
    const RouteSegment* first = segment_at(route, 1);
    if (!first) return p;
    // The first segment's gradient counts even when it covers no ground: only
    // a segment change looks at the distance.
    p.slope = static_cast<float>(first->gradient_pct.value_or(0) / 100);
    p.end_time_s = static_cast<float>(first->time_s.value_or(0));
    p.mode = first->mode;
    p.target_speed_kmh = static_cast<float>(first->speed_kmh.value_or(0));
    return p;
}

RouteScan scan_route(const RouteOfSegments& route, const RoutePosition& now, float route_time_s) {
    // The end comes first, so the last segment never moves past the last row.
    if (route_time_s >= route.duration_s) return {RouteStep::Finished, now};
    // One change per scan: a segment of 0 s is passed over in one scan, and
    // several in a row take a scan each. A first segment of 0 s ends at 0 like
    // any other: a guard on a zero end time would keep such a route in its
    // first segment to the end.
    if (route_time_s >= now.end_time_s) return {RouteStep::NextSegment, next_position(route, now)};
    return {RouteStep::Drive, now};
}

}  // namespace velorin
