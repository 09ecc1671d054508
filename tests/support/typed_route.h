#pragma once
// A route as a student types it into the editor: each segment's gradient,
// speed, time and mode as texts in the trainer's regional notation.

#include <array>
#include <string>
#include <vector>

#include "app/trainer.h"
#include "routes/route_table.h"

namespace velorin::testing {

using TypedRows = std::vector<std::array<std::string, 4>>;  // gradient, speed, time, mode

inline void set_typed_route(Trainer& t, const TypedRows& rows) {
    std::vector<Segment> segments;
    for (const auto& [gradient, speed, time, mode] : rows) {
        Segment& segment = segments.emplace_back();
        segment.gradient_pct = typed_number(gradient, t.decimal_separator());
        segment.speed_kmh = typed_number(speed, t.decimal_separator());
        segment.time_s = typed_number(time, t.decimal_separator());
        segment.mode = mode;
    }
    set_route_segments(t, std::move(segments));
}

}  // namespace velorin::testing
