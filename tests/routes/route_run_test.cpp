/*
 * Drives routes through the window's buttons on a virtual clock and checks what the trainer does
 * with them: speed, gradient, pedals, visible buttons, timers and chart. A test types rows into
 * the route table, presses start, and then moves time on either by milliseconds or scan by scan
 * until a condition holds. A scan comes each 200 ms and the route clock advances in steps of 0.1
 * s, which is why times are compared with a tolerance of about one scan. Pausing, ending early,
 * refused routes and the windows around the route are covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/gear_selector.h"
#include "app/power_states.h"
#include "app/startup.h"
#include "routes/route_files.h"
#include "routes/route_run.h"
#include "routes/route_table.h"
#include "support/trainer_fixture.h"
#include "support/typed_route.h"

namespace velorin {
namespace {

using Rows = std::vector<std::array<const char*, 4>>;  // gradient, speed, time, mode

// Ready in D with the route window open, the panel at rest.
struct RouteRun : testing::TrainerFixture {
    void SetUp() override {
        make();
        start_ready_in_d();
        ASSERT_EQ(t().click("Principal.Command3"), EventResult::Handled);
    }
    // Types the rows and then sets the number of segments to match, since that is a field apart.
    // An empty list gives a route of 0 segments, which the start refuses.
    void set_route(const Rows& rows) {
        testing::TypedRows typed;
        for (const auto& row : rows) typed.push_back({row[0], row[1], row[2], row[3]});
        testing::set_typed_route(t(), typed);
        t().tabla_recorrido.N_tramos.caption = std::to_string(rows.size());
    }
    // Returns the result without checking it, because some tests press the button for a route that
    // must not start.
    EventResult start() { return t().click("Programar_recorrido.Command_StartRecorrido"); }
    // Runs the timers for `ms` of virtual time from now.
    void run_for(int64_t ms) {
        clock->sync();
        clock->run_until(clock->now_ms() + ms);
    }
    // Advances scan by scan until `done` holds; the number of scans it took.
    template <typename Done>
    int scans_until(Done done, int limit = 100000) {
        // The condition is tested before each scan, so one that already holds costs none. At the
        // limit the function returns as if it were done, after 100000 × 0.2 s of virtual time, so
        // callers check the state they waited for.
        int scans = 0;
        clock->sync();
        while (!done() && scans < limit) {
            clock->run_through(clock->now_ms() + 200);
            ++scans;
        }
        return scans;
    }
    const ui::ProgramarRecorrido& window() { return t().programar_recorrido; }
    std::vector<std::string> message_texts() const {
        std::vector<std::string> texts;
        // Other requests to the desktop are left out; the text of a message is its second field.
        for (const auto& r : desktop.requests)
            if (r.kind == "message") texts.push_back(r.fields[1]);
        return texts;
    }
};

TEST_F(RouteRun, TheAutomaticDriverFollowsA50KmhSegmentToTheEnd) {
    set_route({{"0", "50", "30", ""}});
    // Left over from earlier driving on purpose, so that the zeros below can come only from the
    // start.
    t().s.speed_kmh = 20;
    t().s.distance_m = 900;
    ASSERT_EQ(start(), EventResult::Handled);
    EXPECT_TRUE(t().s.route_running);
    EXPECT_EQ(t().s.speed_kmh, 0) << "a route starts from standstill";
    EXPECT_EQ(t().s.distance_m, 0);
    EXPECT_FALSE(window().Command_StartRecorrido.visible);
    EXPECT_TRUE(window().Command_EndRecorrido.visible);
    EXPECT_TRUE(window().Command_Pause.visible);
    EXPECT_TRUE(t().principal.Pausa.visible);
    EXPECT_EQ(t().principal.Pausa.caption, "Pausa");
    EXPECT_FALSE(window().Command1.visible);
    EXPECT_FALSE(window().Command7.visible);

    run_for(1000);
    EXPECT_EQ(t().s.accel_pedal, 180) << "far below the target the accelerator saturates";
    run_for(19000);
    EXPECT_NEAR(t().s.speed_kmh, 50, 1.5);
    // The extremes start beyond possible readings, so the first one replaces both. The break comes
    // before the readings, which keeps the speed after the route's end out of them.
    float lowest = 1000, highest = 0;
    for (int i = 0; i < 40; ++i) {  // the last 8 s of the route
        run_for(200);
        if (!t().s.route_running) break;
        lowest = std::min(lowest, t().s.speed_kmh);
        highest = std::max(highest, t().s.speed_kmh);
    }
    EXPECT_GT(lowest, 48.5);
    EXPECT_LT(highest, 51.5);

    scans_until([&] { return !t().s.route_running; });
    // 30 s of route and up to one scan of 200 ms to notice its end, counted on the clock from the
    // start of the test.
    EXPECT_NEAR(clock->now_ms(), 30200, 200) << "ends in the scan after 300 steps";
    EXPECT_TRUE(window().final_ensayo.visible);
    EXPECT_EQ(t().s.accel_pedal, 0);
    EXPECT_EQ(t().s.brake_pedal, 0);
    EXPECT_EQ(t().s.slope, 0);
    EXPECT_EQ(t().s.route_time_s, 0);
    EXPECT_EQ(t().principal.Label1.caption, "");
    EXPECT_TRUE(window().Command_StartRecorrido.visible);
    EXPECT_FALSE(window().Command_EndRecorrido.visible);
    EXPECT_FALSE(window().Command_Pause.visible);
    EXPECT_FALSE(t().principal.Pausa.visible);
    EXPECT_TRUE(window().Command1.visible && window().Command7.visible);
}

TEST_F(RouteRun, SegmentsFollowTheRouteClockAndAZeroSegmentLastsOneScan) {
    // The second row has a gradient of -6 but lasts 0 s, and the last is a stop with a gradient of
    // 3; both must drive as flat. The durations add up to 10 + 0 + 6 + 4 = 20 s.
    set_route({{"4", "30", "10", "M"}, {"-6", "60", "0", ""}, {"2", "40", "6", "m"}, {"3", "0", "4", ""}});
    ASSERT_EQ(start(), EventResult::Handled);
    look();
    EXPECT_FLOAT_EQ(t().s.slope, 0.04f);
    EXPECT_EQ(t().principal.L_inclinacion.caption, "4,0%");
    EXPECT_EQ(t().s.segment_mode, SegmentMode::Student);
    EXPECT_FLOAT_EQ(t().route.duration_s, 20);

    struct Seen {
        int segment;
        float route_time_s, slope, target_speed;
        SegmentMode mode;
    };
    // The condition passed to scans_until doubles as a recorder: after each scan it notes the
    // state if the segment has changed. Counting starts at 1, so the first segment is not recorded
    // and four segments give three entries, seen[0] being the second segment.
    std::vector<Seen> seen;
    int segment = 1;
    scans_until([&] {
        if (t().s.route_segment != segment) {
            segment = t().s.route_segment;
            seen.push_back({segment, t().s.route_time_s, t().s.slope, t().s.target_speed_kmh, t().s.segment_mode});
        }
        return !t().s.route_running;
    });
    ASSERT_EQ(seen.size(), 3u);
    // The change is noticed by a scan, so it may come up to 0.2 s after the 10 s mark; 0.25 leaves
    // room for that. The last segment is due at 10 + 0 + 6 = 16 s in the same way.
    EXPECT_NEAR(seen[0].route_time_s, 10, 0.25);
    EXPECT_EQ(seen[0].slope, 0) << "a 0 s segment covers no distance, so it has no gradient";
    EXPECT_EQ(seen[0].target_speed, 60);
    EXPECT_NEAR(seen[1].route_time_s - seen[0].route_time_s, 0.2, 0.01) << "a 0 s segment is passed in one scan";
    EXPECT_FLOAT_EQ(seen[1].slope, 0.02f);
    // A small m does not hand over the pedals; the capital M of the first segment does.
    EXPECT_EQ(seen[1].mode, SegmentMode::Automatic) << "m";
    EXPECT_NEAR(seen[2].route_time_s, 16, 0.25);
    EXPECT_EQ(seen[2].slope, 0) << "a stop has no gradient";
    EXPECT_EQ(seen[2].target_speed, 0);
    EXPECT_TRUE(window().final_ensayo.visible);
}

// The route is read when it starts: nothing the user can reach changes the
// table during the run, and what else writes to it is not read back.
TEST_F(RouteRun, TheTableIsReadOnceAtTheStartAndCannotBeEditedDuringTheRun) {
    set_route({{"2,5", "40", "10", ""}, {"-1", "50", "10", "M"}});
    ASSERT_EQ(start(), EventResult::Handled);
    EXPECT_FLOAT_EQ(t().s.slope, 0.025f) << "the regional separator";
    // During the run the buttons for the editor and the chooser, the grid's keys and the number of
    // segments must all refuse input.
    for (const char* target : {"Programar_recorrido.Command7", "Programar_recorrido.Command1"})
        EXPECT_EQ(t().click(target), EventResult::Ignored) << target;
    EXPECT_EQ(t().key("Tabla_recorrido.MSFlexGrid1", '9'), EventResult::Ignored);
    EXPECT_EQ(t().set_text("Tabla_recorrido.N_tramos", "3"), EventResult::Ignored);

    // Writes past the user interface straight into the table while the first segment is being
    // driven. Index 1 is the second segment, whose speed, mode and time would all be different if
    // the run read them again.
    Segment& second = t().route.segments[1];
    second.speed_kmh = typed_number("90", ',');
    second.mode = "";
    second.time_s = typed_number("x", ',');
    // Stops at the end of the route too, so a run that fails on the changed row does not go on to
    // the limit. The assertion below tells the two apart.
    scans_until([&] { return t().s.route_segment == 2 || !t().s.route_running; });
    ASSERT_TRUE(t().s.route_running);
    EXPECT_EQ(t().s.target_speed_kmh, 50);
    EXPECT_EQ(t().s.segment_mode, SegmentMode::Student);
    EXPECT_FLOAT_EQ(t().s.slope, -0.01f);
    const int scans = scans_until([&] { return !t().s.route_running; });
    // 10 s at 0.2 s a scan are 50 scans, so the time read at the start still holds and not the one
    // that is no number.
    EXPECT_NEAR(scans, 50, 1) << "the second segment's 10 s";
}

TEST_F(RouteRun, AFirstSegmentOfZeroSecondsIsPassedLikeAnyOther) {
    // The route begins with a segment that is over at once. The first scan has to move on to the
    // second with the clock still near 0, and take over its speed and gradient.
    set_route({{"0", "0", "0", ""}, {"3", "50", "10", ""}});
    ASSERT_EQ(start(), EventResult::Handled);
    scans_until([&] { return t().s.route_segment == 2 || !t().s.route_running; });
    EXPECT_EQ(t().s.route_segment, 2);
    EXPECT_NEAR(t().s.route_time_s, 0, 0.25);
    EXPECT_EQ(t().s.target_speed_kmh, 50);
    EXPECT_FLOAT_EQ(t().s.slope, 0.03f);
}

TEST_F(RouteRun, OnlyACapitalMHandsThePedalsToTheStudent) {
    set_route({{"0", "40", "10", "M"}, {"0", "40", "10", "m"}});
    // Held for the whole run. It gives 90 of the pedal's 180 while the student drives, so a
    // reading of 90 in the second segment would mean that the panel is still being followed.
    device.inputs.volts[2] = 3.675f;  // the accelerator half down
    ASSERT_EQ(start(), EventResult::Handled);
    run_for(2000);
    EXPECT_NEAR(t().s.accel_pedal, 90, 1) << "the panel's pedal";
    EXPECT_TRUE(window().Pedales.visible);
    scans_until([&] { return t().s.route_segment == 2; });
    run_for(1000);
    EXPECT_FALSE(window().Pedales.visible);
    EXPECT_NE(std::round(t().s.accel_pedal), 90) << "the automatic driver's";
}

TEST_F(RouteRun, PausingStopsTheRouteClockAndBothButtonsToggleIt) {
    set_route({{"0", "50", "30", ""}});
    start();
    run_for(5000);
    // Compared exactly after 10 s of virtual time, since with the timers off nothing may be added
    // to it.
    const float paused_at = t().s.route_time_s;
    ASSERT_EQ(t().click("Programar_recorrido.Command_Pause"), EventResult::Handled);
    EXPECT_EQ(window().Command_Pause.caption, "Reanudar");
    EXPECT_EQ(t().principal.Pausa.caption, "Reanudar");
    for (ui::Timer* timer : t().timers()) EXPECT_FALSE(timer->enabled()) << timer->name;
    run_for(10000);
    EXPECT_EQ(t().s.route_time_s, paused_at);

    // With the route window hidden, the main window's button has to resume the route alone and set
    // both captions back.
    t().programar_recorrido.visible = false;
    ASSERT_EQ(t().click("Principal.Pausa"), EventResult::Handled);
    EXPECT_EQ(t().principal.Pausa.caption, "Pausa");
    EXPECT_EQ(window().Command_Pause.caption, "Pausa");
    run_for(5000);
    EXPECT_NEAR(t().s.route_time_s, paused_at + 5, 0.15);
    EXPECT_TRUE(t().s.route_running) << "hiding the route window does not stop the route";
}

// Ended while paused, the simulation stays paused (nothing moves until the
// teacher says so) and the main window's Pausa, showing Reanudar, resumes it
// where it stood; a new route start resumes it too.
TEST_F(RouteRun, EndingWhilePausedKeepsTheGradientAndTheMainWindowsWayBack) {
    set_route({{"3", "40", "30", ""}, {"1", "40", "30", ""}});
    start();
    run_for(5000);
    t().click("Programar_recorrido.Command_Pause");
    const float speed = t().s.speed_kmh;
    ASSERT_GT(speed, 10);
    ASSERT_EQ(t().click("Programar_recorrido.Command_EndRecorrido"), EventResult::Handled);
    EXPECT_FALSE(t().s.route_running);
    EXPECT_EQ(t().s.route_time_s, 0);
    // The road keeps the first segment's 3 %, unlike a route that reaches its end, which puts the
    // gradient back to 0. The end notice is not shown either.
    EXPECT_FLOAT_EQ(t().s.slope, 0.03f);
    EXPECT_FALSE(window().final_ensayo.visible);
    EXPECT_TRUE(window().Command_StartRecorrido.visible);
    EXPECT_FALSE(window().Command_Pause.visible);
    EXPECT_FALSE(t().principal.Timer1.enabled()) << "still paused";
    // Time passes but the speed must stay exactly as it was at the pause: ending the route has not
    // set the timers going.
    run_for(3000);
    EXPECT_EQ(t().s.speed_kmh, speed);
    EXPECT_TRUE(t().principal.Pausa.visible);
    EXPECT_EQ(t().principal.Pausa.caption, "Reanudar");

    ASSERT_EQ(t().click("Principal.Pausa"), EventResult::Handled);
    for (ui::Timer* timer : {&t().principal.Timer1, &t().principal.Timer_freno_aceleracion, &t().principal.Cuenta_segundos})
        EXPECT_TRUE(timer->enabled()) << timer->name;
    EXPECT_EQ(t().principal.Pausa.caption, "Pausa");
    run_for(3000);
    EXPECT_LT(t().s.speed_kmh, speed) << "the car coasts on, pedals released";
    // No route is running any more, yet the button stays because the simulation was resumed from
    // it. After a route ended while running it is hidden, as checked further down.
    EXPECT_TRUE(t().principal.Pausa.visible) << "pausing again stays possible";

    // Ended running, the route's buttons go back to their idle state.
    ASSERT_EQ(start(), EventResult::Handled);
    run_for(1000);
    // The new route counts from 0 and not from the 5 s the first had reached.
    EXPECT_NEAR(t().s.route_time_s, 1, 0.15);
    t().click("Programar_recorrido.Command_EndRecorrido");
    EXPECT_FALSE(t().principal.Pausa.visible);

    // A paused end, then a new start: the start resumes.
    start();
    // Paused from the main window this time, then ended. The start that follows must turn the
    // timer on and put both captions back without a further click on Pausa.
    t().click("Principal.Pausa");
    t().click("Programar_recorrido.Command_EndRecorrido");
    ASSERT_EQ(start(), EventResult::Handled);
    EXPECT_TRUE(t().principal.Timer1.enabled());
    EXPECT_EQ(window().Command_Pause.caption, "Pausa");
    EXPECT_EQ(t().principal.Pausa.caption, "Pausa");
}

// The gradient bar of Valores stands where the route has put the road, so
// that a click steps from there; beyond the bar's ends it stands at the end.
TEST_F(RouteRun, TheGradientBarShowsTheRoadTheRouteHasSet) {
    set_route({{"6", "40", "2", ""}, {"0", "40", "2", ""}, {"-15", "30", "2", ""}, {"-2,5", "30", "2", ""}});
    // Differs from the first segment's 6, so the 6 read after the start must have come from the
    // route.
    t().valores.HScroll1.value = 4;  // set by hand before the route
    ASSERT_EQ(start(), EventResult::Handled);
    EXPECT_EQ(t().valores.HScroll1.value, 6);
    // What the bar shows for the segments after the first: 0 as typed, -15 held at the bar's end
    // of -10, and -2,5 shown as the whole number -2.
    const int expected[] = {0, -10, -2};
    for (size_t k = 0; k < std::size(expected); ++k) {
        // Entry 0 belongs to segment 2, hence the offset; the first segment was checked right
        // after the start.
        scans_until([&] { return t().s.route_segment == static_cast<int>(k) + 2; });
        EXPECT_EQ(t().valores.HScroll1.value, expected[k]) << "segment " << k + 2;
    }

    scans_until([&] { return !t().s.route_running; });
    EXPECT_EQ(t().valores.HScroll1.value, 0) << "a finished route flattens the road";
    EXPECT_EQ(t().s.slope, 0);
}

TEST_F(RouteRun, TheProgressFillsTheChartUpToTheEnd) {
    set_route({{"0", "36", "120", ""}});
    start();
    const auto& canvas = window().Pict1.canvas;
    // What the start itself has drawn, so that the items of the progress can be counted from here.
    const size_t charted = canvas.items().size();
    clock->sync();
    clock->run_through(clock->now_ms() + 600);  // three scans
    // Each scan adds two items, the line for the speed and the bar for the time, so three scans
    // add six and the last pair is at offsets 4 and 5.
    ASSERT_EQ(canvas.items().size(), charted + 6);
    const auto& driven = canvas.items()[charted + 4];
    const auto& bar = canvas.items()[charted + 5];
    EXPECT_EQ(driven.colour, (ui::Rgb{0, 0, 255}));
    EXPECT_EQ(driven.width, 1);
    EXPECT_EQ(driven.x1, driven.x2);
    EXPECT_EQ(driven.y1, 100);
    EXPECT_GT(driven.y2, 100) << "the car is moving";
    // The speed line rises 10 units per km/h from a base of 100. The car is gaining speed, so the
    // value now is at least the one that was drawn.
    EXPECT_LE(driven.y2, 100 + 10 * t().s.speed_kmh) << "the speed of the scan, before the step that followed it";
    EXPECT_EQ(bar.width, 5);
    EXPECT_EQ(bar.y1, 15);
    EXPECT_EQ(bar.x1, 100);
    EXPECT_EQ(bar.x2, driven.x1);
    // The chart runs from 100 to 5900, so 0.5 s of 120 s is 5800 × 0.5 / 120, about 24 units.
    EXPECT_EQ(bar.x2, 100 + 24) << "0.5 s of 120 s: the scan comes before the step of its instant";

    scans_until([&] { return !t().s.route_running; });
    double last_x = 0;
    // Bars are told from the other items by their width of 5, and the last one found is the last
    // drawn.
    for (const auto& p : canvas.items())
        if (p.width == 5) last_x = p.x2;
    EXPECT_LT(last_x, 5900);
    // One scan of 0.2 s is worth 5800 × 0.2 / 120, about 9.7 units, so the last bar before the end
    // may fall short by that much but by less than 10.
    EXPECT_GT(last_x, 5900 - 10);
}

TEST_F(RouteRun, ARouteThatCannotBeDrivenIsReportedAndDoesNotStart) {
    struct Case {
        Rows route;
        std::string message;
    };
    // Each case expects one exact message that names the segment, counted from 1, and the column.
    // A cell that is no number is told apart from one out of range: with a decimal comma, 1.5 is
    // no number, while 1e300 is one and is refused for its size. Times of 0 and 0,5 s give a total
    // of 0 s.
    const Case cases[] = {
        {{}, "El recorrido no tiene tramos. Indique el número de tramos o cargue un recorrido predefinido."},
        {{{"0", "50", "10", ""}, {"0", "50", "", ""}},
         "No se puede realizar el recorrido: en el tramo 2, la columna Tiempo seg está vacía o no contiene un número."},
        {{{"1.5", "50", "10", ""}},
         "No se puede realizar el recorrido: en el tramo 1, la columna Desnivel (%) está vacía o no contiene un número."},
        {{{"0", "50", "0", ""}, {"0", "30", "0,5", ""}},
         "No se puede realizar el recorrido: su duración total es de 0 segundos."},
        // Values no road has: typed in the table, never driven.
        {{{"0", "50", "10", ""}, {"0", "50", "1e300", ""}},
         "No se puede realizar el recorrido: en el tramo 2, el valor «1e300» de la columna Tiempo seg no está entre 0 "
         "y 36000."},
        {{{"1e6", "50", "10", ""}},
         "No se puede realizar el recorrido: en el tramo 1, el valor «1e6» de la columna Desnivel (%) no está entre "
         "-40 y 40."},
        {{{"0", "-50", "10", ""}},
         "No se puede realizar el recorrido: en el tramo 1, el valor «-50» de la columna Velocidad km/h no está entre "
         "0 y 200."},
        {{{"0", "50", "-100", ""}},
         "No se puede realizar el recorrido: en el tramo 1, el valor «-100» de la columna Tiempo seg no está entre 0 "
         "y 36000."},
    };
    for (const auto& c : cases) {
        // Clears the messages of the case before, since the check below expects exactly one.
        desktop.requests.clear();
        set_route(c.route);
        // A copy taken before the attempt: a refused route must leave the table as it was typed.
        const auto cells = route_grid(t()).cells();
        start();
        EXPECT_EQ(message_texts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(t().s.route_running);
        EXPECT_TRUE(window().Command_StartRecorrido.visible);
        EXPECT_EQ(route_grid(t()).cells(), cells);
    }
}

TEST_F(RouteRun, NothingHappensWithoutReadyOrWithoutARoute) {
    set_route({{"0", "50", "10", ""}});
    t().s.slope = 0.02f;
    const size_t drawn = t().programar_recorrido.Pict1.canvas.items().size();
    // Called directly with no route running. It must leave both the gradient set by hand and the
    // chart alone.
    route_progress(t());
    EXPECT_EQ(t().s.slope, 0.02f);
    EXPECT_EQ(t().programar_recorrido.Pict1.canvas.items().size(), drawn) << "no progress drawn";

    // The route itself is valid here, so the missing ready state alone must stop it, and without a
    // message, unlike a route that is refused.
    t().s.vehicle_ready = false;
    start();
    EXPECT_FALSE(t().s.route_running);
    EXPECT_TRUE(desktop.requests.empty());
}

TEST_F(RouteRun, TheEditorAndTheChooserOpenFromTheRouteWindowAndRedrawTheChart) {
    folder.write("Recorrido2.txt", "0,60,60,\"\"\r\n0,30,60,\"\"\r\n");
    ASSERT_EQ(t().click("Programar_recorrido.Command1"), EventResult::Handled);
    ASSERT_EQ(t().click("Seleccion_recorridos.Label2"), EventResult::Handled);
    // The chosen file has 60 s at 60 km/h and 60 s at 30 km/h, which is 1000 m + 500 m.
    EXPECT_FLOAT_EQ(t().route.length_m, 1500);
    ASSERT_EQ(t().click("Programar_recorrido.Command7"), EventResult::Handled);
    EXPECT_TRUE(t().is_modal(t().tabla_recorrido));
    // While the table is open as a modal window, the route window behind it must not react.
    EXPECT_EQ(t().click("Programar_recorrido.Command_StartRecorrido"), EventResult::Ignored);
    t().set_text("Tabla_recorrido.N_tramos", "1");
    // Taken after the table has been changed, so a higher number later shows that closing the
    // table has redrawn the chart.
    const unsigned generation = window().Pict1.canvas.generation();
    ASSERT_EQ(t().click("Tabla_recorrido.Command3"), EventResult::Handled);
    EXPECT_FALSE(t().tabla_recorrido.visible);
    EXPECT_GT(window().Pict1.canvas.generation(), generation);
    ASSERT_EQ(t().click("Programar_recorrido.Command6"), EventResult::Handled);
    EXPECT_FALSE(window().visible);
}

}  // namespace
}  // namespace velorin
