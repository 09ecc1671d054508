#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/route_of_segments.h"

namespace velorin {
namespace {

using Number = std::optional<double>;
constexpr Number kNone = std::nullopt;

RouteSegment segment(Number distance, Number gradient, Number speed, Number time,
                     SegmentMode mode = SegmentMode::Automatic) {
    return {distance, gradient, speed, time, mode};
}

TEST(SegmentMode, OnlyACapitalMAloneIsTheStudents) {
    const std::pair<const char*, SegmentMode> cases[] = {
        {"M", SegmentMode::Student},   {"m", SegmentMode::Automatic},  {"", SegmentMode::Automatic},
        {" M", SegmentMode::Automatic}, {"MM", SegmentMode::Automatic}, {"A", SegmentMode::Automatic},
    };
    for (const auto& [text, mode] : cases) EXPECT_EQ(segment_mode_of(text), mode) << '"' << text << '"';
}

// Times whose float sum differs from their exact sum: the segment ends are
// summed as the duration is, so the last one ends exactly at the duration
// and the end check, which comes first, never lets the run past the last row.
TEST(RouteOfSegments, TheLastSegmentEndsExactlyWhenTheRouteDoes) {
    std::vector<RouteSegment> segments;
    for (double time : {33.5, 10.4, 9.4, 39.8, 18.8, 33.5, 19.1}) segments.push_back(segment(1, 0, 30, time));
    segments.insert(segments.begin() + 3, segment(kNone, 0, 30, kNone));  // counts 0 in the sums
    const RouteOfSegments route = route_of_segments(segments);
    EXPECT_NE(route.duration_s, static_cast<float>(164.5)) << "the float sum is 164.50002";
    EXPECT_FLOAT_EQ(route.length_m, 7);

    RoutePosition p = first_position(route);
    float time = 0;
    for (int scan = 0; scan < 100; ++scan) {
        time = p.end_time_s;  // a scan right at each segment's end
        const RouteScan next = scan_route(route, p, time);
        if (next.step == RouteStep::Finished) break;
        ASSERT_EQ(next.step, RouteStep::NextSegment);
        p = next.position;
    }
    EXPECT_EQ(p.segment, 8) << "finished in the last segment";
    EXPECT_EQ(p.end_time_s, route.duration_s);
    EXPECT_EQ(time, route.duration_s);
}

TEST(RouteOfSegments, TheFirstSegmentTakesItsGradientEvenWhenItCoversNoGround) {
    const RouteOfSegments route = route_of_segments({segment(0, 5, 0, 10, SegmentMode::Student)});
    const RoutePosition p = first_position(route);
    EXPECT_EQ(p.segment, 1);
    EXPECT_FLOAT_EQ(p.slope, 0.05f) << "only a segment change looks at the distance";
    EXPECT_EQ(p.end_time_s, 10);
    EXPECT_EQ(p.target_speed_kmh, 0);
    EXPECT_EQ(p.mode, SegmentMode::Student);
}

// One scan from segment 1 of two, which ends at 10 s; the road's slope is
// 0.07 (the student's, say) when the scan comes.
TEST(RouteOfSegments, AScanKeepsOrChangesTheSegmentAsItsCellsSay) {
    const RouteSegment first = segment(250, 2, 30, 10);
    const RoutePosition now{1, 10, 30, 0.07f, SegmentMode::Automatic};
    struct Case {
        const char* name;
        RouteSegment second;
        float route_time_s;
        RouteStep step;
        RoutePosition expected;
    };
    const Case cases[] = {
        {"before the end time", segment(100, -3, 50, 5), 9.9f, RouteStep::Drive, now},
        {"at the end time", segment(100, -3, 50, 5, SegmentMode::Student), 10, RouteStep::NextSegment,
         {2, 15, 50, -0.03f, SegmentMode::Student}},
        {"the end comes before the change", segment(100, -3, 50, 5), 15, RouteStep::Finished, now},
        {"no ground covered: no gradient", segment(0, -3, 0, 5), 10, RouteStep::NextSegment,
         {2, 15, 0, 0, SegmentMode::Automatic}},
        // A cell without a number is a failing statement: its value stays.
        {"no distance: the road's slope stays", segment(kNone, -3, 50, 5), 10, RouteStep::NextSegment,
         {2, 15, 50, 0.07f, SegmentMode::Automatic}},
        {"no gradient: the road's slope stays", segment(100, kNone, 50, 5), 10, RouteStep::NextSegment,
         {2, 15, 50, 0.07f, SegmentMode::Automatic}},
        {"no speed: the target stays", segment(100, -3, kNone, 5), 10, RouteStep::NextSegment,
         {2, 15, 30, -0.03f, SegmentMode::Automatic}},
        // No duration either, so the clock at 10 s has reached it.
        {"no time: finished", segment(100, -3, 50, kNone), 10, RouteStep::Finished, now},
    };
    for (const auto& c : cases) {
        const RouteScan scan = scan_route(route_of_segments({first, c.second}), now, c.route_time_s);
        EXPECT_EQ(scan.step, c.step) << c.name;
        EXPECT_EQ(scan.position.segment, c.expected.segment) << c.name;
        EXPECT_EQ(scan.position.end_time_s, c.expected.end_time_s) << c.name;
        EXPECT_EQ(scan.position.target_speed_kmh, c.expected.target_speed_kmh) << c.name;
        EXPECT_FLOAT_EQ(scan.position.slope, c.expected.slope) << c.name;
        EXPECT_EQ(scan.position.mode, c.expected.mode) << c.name;
    }
}

TEST(RouteOfSegments, SegmentsOfZeroSecondsArePassedOnePerScan) {
    const RouteOfSegments route = route_of_segments(
        {segment(0, 0, 0, 0), segment(0, 4, 60, 0), segment(0, 0, 0, 0), segment(200, 3, 40, 18)});
    RoutePosition p = first_position(route);
    std::vector<int> segments;
    for (int scan = 0; scan < 5; ++scan) {  // the route clock stands still, as it does between two steps
        const RouteScan next = scan_route(route, p, 0);
        ASSERT_NE(next.step, RouteStep::Finished);
        p = next.position;
        segments.push_back(p.segment);
    }
    EXPECT_EQ(segments, (std::vector<int>{2, 3, 4, 4, 4})) << "a first segment of 0 s ends at 0 like any other";
    EXPECT_EQ(p.target_speed_kmh, 40);
    EXPECT_FLOAT_EQ(p.slope, 0.03f);
    EXPECT_EQ(p.end_time_s, 18);
}

// Unreachable while the duration check comes first, and kept so: a change
// past the last row counts the segment and leaves every other value as the
// last row set it.
TEST(RouteOfSegments, AChangePastTheLastRowKeepsTheValuesOfTheLastRow) {
    const RouteOfSegments route = route_of_segments({segment(100, 2, 30, 12, SegmentMode::Student)});
    const RoutePosition last{1, 12, 30, 0.02f, SegmentMode::Student};
    RouteOfSegments longer = route;
    longer.duration_s = 100;  // as if the clock had not reached the end
    const RouteScan scan = scan_route(longer, last, 20);
    EXPECT_EQ(scan.step, RouteStep::NextSegment);
    EXPECT_EQ(scan.position.segment, 2);
    EXPECT_EQ(scan.position.end_time_s, 12);
    EXPECT_EQ(scan.position.target_speed_kmh, 30);
    EXPECT_FLOAT_EQ(scan.position.slope, 0.02f);
    EXPECT_EQ(scan.position.mode, SegmentMode::Student);
}

}  // namespace
}  // namespace velorin
