#pragma once
// The values a road segment can have. A gradient no road has, a speed the
// car cannot reach or a time past a school day is refused wherever a
// segment enters the program (a route file, the editor's save, the start of
// a run), so no float conversion downstream ever sees it.

#include <array>
#include <cmath>
#include <optional>

#include "models/route.h"

namespace velorin {

struct SegmentLimit {
    int column;
    double lowest, highest;
};
inline constexpr std::array<SegmentLimit, 3> kSegmentLimits{{
    {kGradientColumn, -40, 40},   // %
    {kSpeedColumn, 0, 200},       // km/h
    {kTimeColumn, 0, 36000},      // s
}};

// The limits of the gradient, speed or time column.
inline const SegmentLimit& segment_limit(int column) {
    for (const SegmentLimit& limit : kSegmentLimits)
        if (limit.column == column) return limit;
    return kSegmentLimits[0];
}

// Whether `value` is finite and within the limits of its column.
inline bool within_segment_limits(int column, double value) {
    const SegmentLimit& limit = segment_limit(column);
    return std::isfinite(value) && value >= limit.lowest && value <= limit.highest;
}

// The first of one segment's gradient, speed and time, in that order, that
// is outside its limits; nothing when all three fit.
inline std::optional<int> segment_out_of_limits(double gradient_pct, double speed_kmh, double time_s) {
    const std::array<double, 3> values{gradient_pct, speed_kmh, time_s};
    for (size_t i = 0; i < values.size(); ++i)
        if (!within_segment_limits(kSegmentLimits[i].column, values[i])) return kSegmentLimits[i].column;
    return std::nullopt;
}

}  // namespace velorin
