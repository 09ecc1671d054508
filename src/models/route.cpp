/*
 * Turns segment numbers into text and back, finds unusable cells, refreshes distances and sums,
 * and copies a route for a run. Computed numbers are formatted and then parsed back, so the value
 * kept is the one its text reads as. recompute_route stores the distances in the segments;
 * route_to_drive copies them as stored, so edited speeds or times need a recompute first.
 */
#include "models/route.h"

#include "models/segment_limits.h"
#include "texts/number_format.h"

namespace velorin {

SegmentNumber shown_number(double value, char decimal_separator) {
    return typed_number(number_text(value, decimal_separator), decimal_separator);
}

SegmentNumber typed_number(std::string text, char decimal_separator) {
    SegmentNumber number;
    // Parsed before the move below, after which `text` can no longer be relied on.
    number.value = parse_number(text, decimal_separator);
    number.text = std::move(text);
    return number;
}

SegmentNumber& Segment::number(int column) {
    return const_cast<SegmentNumber&>(static_cast<const Segment&>(*this).number(column));
}

const SegmentNumber& Segment::number(int column) const {
    switch (column) {
        case kGradientColumn: return gradient_pct;
        case kSpeedColumn: return speed_kmh;
        case kTimeColumn: return time_s;
        default: return distance_m;
    }
}

std::optional<BadCell> first_bad_cell(const Route& route) {
    int number = 0;
    for (const Segment& segment : route.segments) {
        ++number;
        // All three values must exist before the limit check dereferences them. Limits are checked
        // segment by segment, so a speed of 250 in segment 1 is reported ahead of an empty time in
        // segment 2.
        for (int column : {kGradientColumn, kSpeedColumn, kTimeColumn})
            if (!segment.number(column).value) return BadCell{number, column};
        if (auto column = segment_out_of_limits(*segment.gradient_pct.value, *segment.speed_kmh.value,
                                                *segment.time_s.value))
            return BadCell{number, *column, true};
    }
    return std::nullopt;
}

RouteTotals recompute_route(Route& route, char decimal_separator) {
    RouteTotals totals;
    for (Segment& segment : route.segments) {
        // A missing speed counts as 0 and so turns the segment into a stop.
        const double speed = segment.speed_kmh.value.value_or(0);
        const double time = segment.time_s.value.value_or(0);
        if (speed != 0) {
            segment.distance_m = shown_number(segment_distance_m(speed, time), decimal_separator);
        } else {
            // A stop covers no ground, so it cannot climb either.
            segment.distance_m = typed_number("0", decimal_separator);
            // The gradient typed for a stop is lost here; a later speed does not bring it back.
            segment.gradient_pct = typed_number("0", decimal_separator);
        }
        // The totals are summed from the numbers as the editor now shows them.
        const double distance = segment.distance_m.value.value_or(0);
        const double gradient = segment.gradient_pct.value.value_or(0);
        // The gradient is in percent: 36 km/h for 100 s is 1000 m, and 5 % of that adds 50 m.
        totals.elevation_m += distance * gradient / 100;
        totals.duration_s += static_cast<float>(time);
        totals.length_m += static_cast<float>(distance);
    }
    return totals;
}

RouteOfSegments route_to_drive(const Route& route) {
    std::vector<RouteSegment> segments;
    segments.reserve(route.segments.size());
    for (const Segment& segment : route.segments)
        segments.push_back({segment.distance_m.value, segment.gradient_pct.value, segment.speed_kmh.value,
                            segment.time_s.value, segment_mode_of(segment.mode)});
    return route_of_segments(std::move(segments));
}

}  // namespace velorin
