/*
 * Checks the supplied route files in three ways: as text and values within limits, as the kind of
 * drive their chooser entry promises, and as a full run on the test's clock. The first two read
 * the data directory directly and parse with a period as the decimal separator, then turn the text
 * cells into doubles. The run copies the files into the test's folder before the trainer opens
 * them there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/gear_selector.h"
#include "app/power_states.h"
#include "app/startup.h"
#include "routes/route_files.h"
#include "routes/route_table.h"
#include "support/trainer_fixture.h"
#include "texts/number_format.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs that the first test looks for. A file that cannot be opened
// gives an empty string, which that test refuses before parsing.
std::string read_data_file(const std::string& name) {
    std::ifstream in(fs::path(VELORIN_DATA_DIR) / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A cell that is not a number becomes NaN, for which the comparisons are false, so the limits
// checked on each segment fail instead of passing.
double number(const std::string& cell) { return parse_number(cell, '.').value_or(NAN); }

const char* const kRouteFiles[] = {"Recorrido1.txt", "Recorrido2.txt", "Recorrido3.txt",
                                   "Recorrido4.txt", "Recorrido5.txt", "Recorrido alumno.txt"};

TEST(PredefinedRoutes, AreWellFormedExercisesOfThreeToTenMinutes) {
    double steepest = 0;
    for (const char* name : kRouteFiles) {
        SCOPED_TRACE(name);
        const std::string bytes = read_data_file(name);
        ASSERT_FALSE(bytes.empty());
        // Looks at the byte before each line feed; the test for at > 0 keeps a line feed at the
        // very start from reading before the string.
        for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
            EXPECT_TRUE(at > 0 && bytes[at - 1] == '\r') << "CR LF at byte " << at;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        const ParsedRoute route = parse_route_text(bytes, '.');
        ASSERT_FALSE(route.problem);
        ASSERT_LE(route.segments.size(), static_cast<size_t>(kMaxFileSegments));
        double duration = 0;
        for (const RouteRecord& r : route.segments) {
            const double gradient = number(r.gradient), speed = number(r.speed), time = number(r.time);
            EXPECT_LE(std::fabs(gradient), 10);
            EXPECT_GE(speed, 0);
            EXPECT_LE(speed, 120);
            EXPECT_GT(time, 0);
            EXPECT_TRUE(r.mode.empty() || r.mode == "M") << r.mode;
            duration += time;
            // Gathered over the whole list of files: with each gradient held to 10 at most, the
            // equality at the end says that at least one segment reaches it.
            steepest = std::max(steepest, std::fabs(gradient));
        }
        EXPECT_EQ(route.segments.front().mode, "M") << "the student moves off and chooses the gear";
        // Compared as a string, since two char pointers would compare addresses. The student's
        // file is exempt from the limits of 180 to 600 seconds, but not from the other checks.
        if (std::string(name) != "Recorrido alumno.txt") {
            EXPECT_GE(duration, 180);
            EXPECT_LE(duration, 600);
        }
    }
    EXPECT_EQ(steepest, 10) << "the mountain route climbs and descends 10 %";
}

// The chooser calls each predefined route a kind of drive; the file's
// segments must be that drive, or a teacher picks the wrong exercise.
struct PredefinedRouteKinds : testing::TrainerFixture {};

TEST_F(PredefinedRouteKinds, EachIsTheKindOfDriveTheChooserCallsIt) {
    struct Drive {
        double fastest = 0, steepest = 0;
        int stops = 0, student_segments = 0, segments = 0;
    };
    auto drive_of = [](const char* name) {
        Drive d;
        for (const RouteRecord& r : parse_route_text(read_data_file(name), '.').segments) {
            const double speed = number(r.speed);
            d.fastest = std::max(d.fastest, speed);
            d.steepest = std::max(d.steepest, std::fabs(number(r.gradient)));
            // A bool adds 1 or 0, so this counts the segments with a speed of zero: 50, 0, 30, 0
            // give two stops.
            d.stops += speed == 0;
            d.student_segments += r.mode == "M";
            ++d.segments;
        }
        return d;
    };
    const Drive town = drive_of("Recorrido1.txt"), motorway = drive_of("Recorrido2.txt"),
                mountain = drive_of("Recorrido3.txt"), mixed = drive_of("Recorrido4.txt"),
                economy = drive_of("Recorrido5.txt");
    EXPECT_LE(town.fastest, 50);
    EXPECT_GE(town.stops, 2);
    EXPECT_GE(motorway.fastest, 110);
    EXPECT_LE(motorway.steepest, 3);
    EXPECT_EQ(mountain.steepest, 10);
    EXPECT_GE(mixed.stops, 2) << "town stops";
    EXPECT_GE(mixed.fastest, 90) << "and the open road";
    EXPECT_LT(mixed.fastest, motorway.fastest);
    EXPECT_EQ(economy.student_segments, economy.segments) << "driven wholly on the pedals";
    for (const Drive& other : {town, motorway, mountain, mixed}) EXPECT_LT(other.student_segments, other.segments);

    folder.write("NIVELES.txt", "4400,45,0\r\n");
    start_up(t());
    const ui::SeleccionRecorridos& chooser = t().seleccion_recorridos;
    EXPECT_EQ(chooser.Label1.caption, "Recorrido programado 1 — ciudad");
    EXPECT_EQ(chooser.Label2.caption, "Recorrido programado 2 — autopista");
    EXPECT_EQ(chooser.Label3.caption, "Recorrido programado 3 — montaña");
    EXPECT_EQ(chooser.Label4.caption, "Recorrido programado 4 — mixto");
    EXPECT_EQ(chooser.Label5.caption, "Recorrido programado 5 — conducción económica");
}

// Each route driven from Ready in D, nobody on the pedals: the automatic
// driver holds every automatic segment's speed and the route ends by itself.
struct PredefinedRouteRun : testing::TrainerFixture {};

TEST_F(PredefinedRouteRun, EveryRouteRunsToItsEndWithTheAutomaticSegmentsFollowed) {
    for (int choice = 1; choice <= 6; ++choice) {
        SCOPED_TRACE(choice);
        make();
        for (const char* name : kRouteFiles) folder.write(name, read_data_file(name));
        start_ready_in_d();
        open_route_choice(t(), choice);
        ASSERT_TRUE(desktop.requests.empty());
        const float duration = t().route.duration_s;
        show_window(t(), t().programar_recorrido);
        ASSERT_EQ(t().click("Programar_recorrido.Command_StartRecorrido"), EventResult::Handled);
        clock->sync();

        const int64_t started = clock->now_ms();
        int segment = 0;
        int64_t segment_start = started;
        double worst = 0;
        // The limit of 700 s lies above the 600 s allowed to a predefined route, so a route that
        // does not end fails the checks below instead of hanging the test.
        while (t().s.route_running && clock->now_ms() - started < 700000) {
            // Steps of 200 ms notice the end up to 0.2 s late, which fits in the 0.5 s allowed on
            // the duration.
            clock->run_through(clock->now_ms() + 200);
            const auto& s = t().s;
            // A change of segment restarts the settling time, also between two automatic segments:
            // one first seen at 40 s is measured only after 55 s.
            if (s.route_segment != segment) segment = s.route_segment, segment_start = clock->now_ms();
            // Settled after 15 s on an automatic segment.
            if (s.route_running && s.segment_mode != SegmentMode::Student && clock->now_ms() - segment_start > 15000)
                worst = std::max(worst, std::fabs(static_cast<double>(s.speed_kmh - s.target_speed_kmh)));
        }
        EXPECT_TRUE(t().programar_recorrido.final_ensayo.visible);
        EXPECT_NEAR(static_cast<double>(clock->now_ms() - started) / 1000, duration, 0.5);
        // The value stays 0 for a route with student segments only, such as the economy one.
        EXPECT_LT(worst, 3);
    }
}

}  // namespace
}  // namespace velorin
