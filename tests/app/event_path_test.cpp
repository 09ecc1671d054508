/*
 * Drives the program through the names of its controls, as in "Principal.Command4", and checks
 * both the result of each event and the state it leaves. The fixture starts the whole program on a
 * temporary folder, with a scripted desktop that records requests and a virtual clock that moves
 * only when told. The tests cover which targets accept an event, modal windows, handlers that
 * change the vehicle state, the help fallback and the order of timer ticks.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

// The levels file has to exist before start_up, which reads it. Its first two fields are battery
// energy in Wh and fuel in litres, so each test begins with 4400 and 45.
struct EventPath : testing::TrainerFixture {
    void SetUp() override {
        folder.write("NIVELES.txt", "4400,45,0\r\n");
        make();
        start_up(t());
    }
};

TEST_F(EventPath, HiddenDisabledAndUnknownTargetsDoNothing) {
    EXPECT_EQ(t().click("Principal.Command3"), EventResult::Ignored);  // disabled until Ready
    EXPECT_EQ(t().click("Principal.Ev_Image"), EventResult::Ignored);  // hidden until Ready
    EXPECT_FALSE(t().s.ev_mode);
    EXPECT_EQ(t().click("Valores.Command1"), EventResult::Ignored);    // window hidden
    // An unknown control, an unknown window and a name without a control part all give the same
    // result, distinct from Ignored, which is for a target that exists but can't act now.
    EXPECT_EQ(t().click("Principal.NoSuchButton"), EventResult::UnknownTarget);
    EXPECT_EQ(t().click("Nowhere.Command1"), EventResult::UnknownTarget);
    EXPECT_EQ(t().click("Principal"), EventResult::UnknownTarget);
    EXPECT_EQ(t().scroll("Principal.Finalizar", 3), EventResult::WrongKind);
}

TEST_F(EventPath, ViewButtonsShowTheirWindows) {
    EXPECT_EQ(t().click("Principal.Command4"), EventResult::Handled);
    EXPECT_TRUE(t().valores.visible);
    t().click("Principal.Command5");
    EXPECT_TRUE(t().sinoptico.visible);
    t().click("Principal.Command6");
    EXPECT_TRUE(t().graf_nomograma.visible);
    EXPECT_EQ(t().close("Graf_nomograma"), EventResult::Handled);
    EXPECT_FALSE(t().graf_nomograma.visible);
}

TEST_F(EventPath, RouteWindowOpensOnlyWhenReady) {
    // Enabling the button by hand gets the click past the event check, so what holds the window
    // back here is the handler's own test of vehicle_ready.
    t().principal.Command3.enabled = true;
    t().click("Principal.Command3");
    EXPECT_FALSE(t().programar_recorrido.visible);
    t().s.vehicle_ready = true;
    t().click("Principal.Command3");
    EXPECT_TRUE(t().programar_recorrido.visible);
}

TEST_F(EventPath, AModalWindowBlocksTheOthersUntilItIsHidden) {
    // Set by the callback given to open_modal; it shows that the continuation runs when the window
    // is hidden and not when it opens.
    bool continued = false;
    t().open_modal(t().ensayo, [&] { continued = true; });
    EXPECT_TRUE(t().ensayo.visible);
    EXPECT_EQ(t().click("Principal.Command4"), EventResult::Ignored);
    EXPECT_FALSE(t().valores.visible);
    EXPECT_EQ(t().close("Principal"), EventResult::Ignored);
    EXPECT_FALSE(continued);
    EXPECT_EQ(t().close("Ensayo"), EventResult::Handled);  // the close box hides it
    EXPECT_TRUE(continued);
    EXPECT_EQ(t().click("Principal.Command4"), EventResult::Handled);
    EXPECT_TRUE(t().valores.visible);
}

TEST_F(EventPath, EvButtonTogglesEvModeAndItsImage) {
    // The image is hidden until Ready, and a click on a hidden control is ignored, so the test
    // shows it first.
    t().principal.Ev_Image.visible = true;
    t().click("Principal.Ev_Image");
    EXPECT_TRUE(t().s.ev_mode);
    EXPECT_TRUE(t().principal.EV.visible);
    t().click("Principal.Ev_Image");
    EXPECT_FALSE(t().s.ev_mode);
    EXPECT_FALSE(t().principal.EV.visible);
}

TEST_F(EventPath, EveryScrollRunsItsHandlerEvenWithAnUnchangedValue) {
    t().scroll("Principal.Bateria_inicio", 10);
    // Position 10 leaves 90% of 4400, which is 3960: the bar counts down from full.
    EXPECT_EQ(t().s.battery_wh, 3960);
    // Changes the state behind the bar's back while the bar stays at 10. Skipping the handler for
    // an equal value would leave 100 here.
    t().s.battery_wh = 100;
    t().scroll("Principal.Bateria_inicio", 10);
    EXPECT_EQ(t().s.battery_wh, 3960);
    t().scroll("Principal.Fuel_inicio", -5);  // clamped to the top: full
    EXPECT_EQ(t().s.fuel_litres, 45);
    EXPECT_EQ(t().s.fuel_start_litres, 45);
}

TEST_F(EventPath, HelpOpensTheDocumentOfTheLanguageOrNamesTheMissingFile) {
    const std::string french = (folder.path() / "help" / "Velorin-fr.html").string();
    make({"French", ','});
    start_up(t());
    // Drops what start-up requested, so the indexes below count help clicks only.
    desktop.requests.clear();
    t().click("Principal.Command1");
    ASSERT_EQ(desktop.requests.size(), 1u);
    EXPECT_EQ(desktop.requests[0].kind, "message");
    EXPECT_EQ(desktop.requests[0].fields[1], "Le document d'aide " + french + " est introuvable.");

    std::filesystem::create_directory(folder.path() / "help");
    folder.write("help/Velorin-es.html", "<html></html>");
    t().click("Principal.Command1");
    ASSERT_EQ(desktop.requests.size(), 2u);
    EXPECT_EQ(desktop.requests[1].kind, "open") << "the Spanish document stands in for a missing one";
    EXPECT_EQ(desktop.requests[1].fields[0], (folder.path() / "help" / "Velorin-es.html").string());
    folder.write("help/Velorin-fr.html", "<html></html>");
    t().click("Principal.Command1");
    EXPECT_EQ(desktop.requests[2].fields[0], french);
    // Both HTML documents are still present, so this shows that the .chm file comes before either
    // of them.
    folder.write("Velorin.chm", "");
    t().click("Principal.Command1");
    EXPECT_EQ(desktop.requests[3].fields[0], (folder.path() / "Velorin.chm").string());
}

TEST_F(EventPath, OneSecondClockShowsTheTimeAndCountsDrivingAndShiftHold) {
    t().s.shift_hold_s = 2;
    clock->run_through(1000);
    look();
    EXPECT_EQ(t().principal.Label17.caption, "08:00");
    EXPECT_EQ(t().s.elapsed_time_s, 1);
    EXPECT_EQ(t().s.shift_hold_s, 1);
    // The hour-long segment outlasts the 61 seconds of the test, so the route can't end and hand
    // timekeeping back.
    t().s.route = route_of_segments({RouteSegment{0, 0, 0, 3600}});  // a stop of an hour
    t().s.route_running = true;
    // The argument is an absolute time, so this adds 60 one-second ticks. The first takes
    // shift_hold_s from 1 to 0 and the other 59 must not push it below zero.
    clock->run_through(61000);
    look();
    EXPECT_EQ(t().principal.Label17.caption, "08:01");
    EXPECT_EQ(t().s.elapsed_time_s, 1);  // a running route keeps its own time
    EXPECT_EQ(t().s.shift_hold_s, 0);
}

TEST_F(EventPath, VirtualTimersKeepTheirOrderAndRestartWhenStartedAgain) {
    std::vector<std::pair<int64_t, std::string>> ticks;
    auto record = [&](const ui::Timer& timer) { ticks.emplace_back(clock->now_ms(), timer.name); };
    clock->run_through(1000, record);
    // Timer1 ticks at 200, 400, 600, 800 and 1000, and Cuenta_segundos once at 1000, which makes
    // six.
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks[0], (std::pair<int64_t, std::string>{200, "Timer1"}));
    EXPECT_EQ(ticks[4], (std::pair<int64_t, std::string>{1000, "Timer1"}));  // the scan runs before the clock
    EXPECT_EQ(ticks[5], (std::pair<int64_t, std::string>{1000, "Cuenta_segundos"}));

    ticks.clear();
    clock->run_until(1050);
    t().principal.Timer1.stop();
    t().principal.Timer1.start();  // restarted: no tick lost or doubled, the count starts at 1050
    t().principal.Cuenta_segundos.start();  // already running: nothing changes
    clock->sync();
    clock->run_through(2000, record);
    ASSERT_GE(ticks.size(), 2u);
    // Without the restart this tick would come at 1200; counting 200 from 1050 gives 1250.
    // Cuenta_segundos was not stopped, so it still falls at 2000 and not at 2050.
    EXPECT_EQ(ticks[0], (std::pair<int64_t, std::string>{1250, "Timer1"}));
    EXPECT_EQ(ticks.back(), (std::pair<int64_t, std::string>{2000, "Cuenta_segundos"}));
}

}  // namespace
}  // namespace velorin
