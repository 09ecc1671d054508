/*
 * Checks what starts, stops and resumes the sampling of an armed test: the three recording
 * buttons, cancelling, the simulation's pause and the switch-off. Tests arm one with set_up, act
 * through clicks or through sampling_pause and sampling_resume, let time pass with ticks, and read
 * sampling(), the captions and the table. The captions and the sampling are separate state: a
 * pause stops the sampling and leaves the captions alone, so several tests check that the two
 * agree again after the resume. Samples are numbered from row 6 of the table.
 */
#include <gtest/gtest.h>

#include "app/trainer.h"
#include "recording/recording_fixture.h"
#include "recording/control.h"

namespace velorin {
namespace {

using Control = testing::RecordingFixture;

// A copy of the three buttons and both status labels at one moment, so that a later click cannot
// change what is being checked.
struct Faces {
    std::string main, route, data, status;
    int style;
};

Faces faces(Trainer& t) {
    // The two status texts are joined by a bar, and the three styles become the digits of one
    // number: 222 means style 2 on all three buttons. This works as long as each style is a single
    // digit.
    return {t.principal.Grabar_pausa_datos.caption, t.programar_recorrido.Grabar_pausa_datos.caption,
            t.grafico.Grabar_pausa_datos.caption, t.principal.Label3.caption + "|" + t.grafico.Label3.caption,
            t.principal.Grabar_pausa_datos.style * 100 + t.programar_recorrido.Grabar_pausa_datos.style * 10 +
                t.grafico.Grabar_pausa_datos.style};
}

TEST_F(Control, EachOfTheThreeRecordingButtonsTogglesAllThree) {
    for (const char* window : {"Principal", "Programar_recorrido", "grafico"}) {
        // A new session for each window, so that every button is tried from the same armed and not
        // yet recording state.
        start(Regional{"Spanish", ','});
        set_up({"Velocidad"}, "5");
        show_window(t(), *t().window(window));
        const std::string button = std::string(window) + ".Grabar_pausa_datos";

        ASSERT_EQ(t().click(button), EventResult::Handled) << window;
        EXPECT_TRUE(sampling()) << window;
        Faces on = faces(t());
        // The caption names what the next press does, so OFF means that the recording is running.
        EXPECT_EQ(on.main, "OFF");
        EXPECT_EQ(on.route, "OFF Ensayo");
        EXPECT_EQ(on.data, "OFF Ensayo");
        EXPECT_EQ(on.status, "Realizando ensayo|Realizando ensayo");
        EXPECT_EQ(on.style, 222);

        t().click(button);
        EXPECT_FALSE(sampling()) << window;
        Faces off = faces(t());
        EXPECT_EQ(off.main, "ON");
        EXPECT_EQ(off.route, "ON Ensayo");
        EXPECT_EQ(off.data, "ON Ensayo");
        EXPECT_EQ(off.status, "Ensayo en pausa|Ensayo en pausa");
        EXPECT_EQ(off.style, 111);
    }
}

TEST_F(Control, CancellingAfterThreeOfTenSamplesKeepsWhatWasRecorded) {
    // Five seconds make ten samples, rows 6 to 15. After three ticks rows 6 to 8 hold the numbers
    // 1 to 3 and the rest must be empty.
    set_up({"Velocidad"}, "5");
    record();
    ticks(3);
    ASSERT_EQ(t().click("Principal.Cancelar_ensayo"), EventResult::Handled);
    EXPECT_FALSE(sampling());
    for (int row = 6; row <= 8; ++row) EXPECT_EQ(table().cell(row, 0), std::to_string(row - 5));
    for (int row = 9; row <= 15; ++row) EXPECT_EQ(table().cell(row, 0), "");
    ui::Principal& p = t().principal;
    EXPECT_TRUE(p.Label10.visible);
    EXPECT_FALSE(p.Ver_datos_ensayo.visible);
    EXPECT_FALSE(p.Cancelar_ensayo.visible);
    EXPECT_FALSE(p.Label3.visible);
    EXPECT_FALSE(t().grafico.Label3.visible);
    EXPECT_FALSE(p.Grabar_pausa_datos.visible);
    // One more tick would fill row 9 if the sampling had survived the cancelling.
    ticks(1);
    EXPECT_EQ(table().cell(9, 0), "") << "no tick after cancel";
    ASSERT_EQ(t().click("Principal.Programar_ensayo"), EventResult::Handled);
    EXPECT_TRUE(t().ensayo.visible) << "a new test can be set up";
}

TEST_F(Control, ANewTestIsRefusedUnlessReadyAndNoTestIsArmed) {
    set_up({"Velocidad"}, "5");
    // Cancelar_ensayo lies over Programar_ensayo while a test is armed.
    t().click("Principal.Programar_ensayo");
    EXPECT_FALSE(t().ensayo.visible);

    // A vehicle that is not ready also keeps the data window shut, and the set-up window stays
    // shut even after the click on cancel.
    t().s.vehicle_ready = false;
    t().click("Principal.Ver_datos_ensayo");
    EXPECT_FALSE(t().grafico.visible);
    t().click("Principal.Cancelar_ensayo");
    t().click("Principal.Programar_ensayo");
    EXPECT_FALSE(t().ensayo.visible);
}

TEST_F(Control, ANewTestHidesTheFinishedNoticeAndStopsTheSampling) {
    set_up({"Velocidad"}, "1");
    record();
    // A duration of 1 makes two samples, so the second tick completes the test and brings up the
    // notice.
    ticks(2);
    ASSERT_TRUE(t().principal.Label2.visible);
    ASSERT_EQ(t().click("Principal.Ver_datos_ensayo"), EventResult::Handled);
    EXPECT_TRUE(t().grafico.visible) << "a finished test can still be looked at";
    t().click("Principal.Programar_ensayo");
    EXPECT_FALSE(t().principal.Label2.visible);
    EXPECT_FALSE(t().grafico.Label2.visible);
    EXPECT_FALSE(sampling());
}

// The simulation's pause and resume (the route developer's Pausa calls them).
TEST_F(Control, TheResumeRestartsOnlyASamplingThatThePauseStopped) {
    // One course of events: the state before the pause, the presses during it, and whether the
    // sampling must run after the resume.
    struct Case {
        const char* name;
        bool recording_before_pause;
        int presses_while_paused;  // recording button presses during the pause
        bool sampling_after_resume;
    };
    // A press during the pause outweighs what the pause remembered. In the last case the pause
    // stops the sampling, the first press starts it and the second stops it again, so the resume
    // must leave it stopped.
    for (const Case& c : {Case{"recording", true, 0, true}, Case{"armed", false, 0, false},
                          Case{"armed, ON while paused", false, 1, true}, // The button reads the stopped timer: its first press switches the sampling on.
                          Case{"recording, pressed while paused", true, 1, true},
                          Case{"recording, pressed twice while paused", true, 2, false}}) {
        start(Regional{"Spanish", ','});
        set_up({"Velocidad"}, "5");
        if (c.recording_before_pause) record();
        sampling_pause(t());
        EXPECT_FALSE(sampling()) << c.name;
        EXPECT_EQ(t().principal.Grabar_pausa_datos.caption, c.recording_before_pause ? "OFF" : "ON")
            << c.name << ": the pause leaves the buttons alone";
        // record() stands for a press of the button, so calling it twice switches on and off
        // again.
        for (int i = 0; i < c.presses_while_paused; ++i) record();
        sampling_resume(t());
        EXPECT_EQ(sampling(), c.sampling_after_resume) << c.name;
        // OFF on the button goes with a running sampling. A resume that changed only one of the
        // two would leave the button promising the wrong action.
        const bool says_recording = t().principal.Grabar_pausa_datos.caption == "OFF";
        EXPECT_EQ(says_recording, sampling()) << c.name << ": buttons and sampling agree";
    }
}

TEST_F(Control, APauseDuringTheRecordingLeavesNoGapInTheCurves) {
    set_up({"Velocidad"}, "5");
    t().s.speed_kmh = 20;
    record();
    ticks(2);
    sampling_pause(t());
    // The sampling is already stopped at this point. If the second pause noted that state over the
    // first, the resume would start nothing.
    sampling_pause(t());  // a second pause forgets nothing
    // Ticks during the pause must take no samples; otherwise the next one would not be number 3.
    ticks(2);
    t().s.speed_kmh = 40;
    sampling_resume(t());
    ASSERT_TRUE(sampling());
    const size_t before = graph().items().size();
    ticks(1);
    const auto lines = lines_from(before);
    ASSERT_EQ(lines.size(), 1u);
    // Ten samples across 5000 units make 500 each, so the third segment starts at x 1200, straight
    // after the second. Its y is that of 20 km/h, 100 + 170 = 270: the curve goes on from the last
    // value before the pause and not from the new 40.
    EXPECT_DOUBLE_EQ(lines[0].x1, 200 + 2 * 500);
    EXPECT_DOUBLE_EQ(lines[0].y1, 100 + 170 * 1.0);
    EXPECT_EQ(table().cell(8, 0), "3");
}

TEST_F(Control, NoPauseMemoryOutlivesACancelOrTheEnd) {
    set_up({"Velocidad"}, "5");
    record();
    // The pause remembers a running test. Cancelling has to forget it, or the resume would start
    // sampling with no test armed.
    sampling_pause(t());
    t().click("Principal.Cancelar_ensayo");
    sampling_resume(t());
    EXPECT_FALSE(sampling());
}

TEST_F(Control, ATestRecordsOnAcrossASwitchOff) {
    set_up({"Velocidad"}, "5");
    record();
    // Switching the vehicle off is no pause: the next tick still records sample 1.
    switch_off_from_ready(t());
    EXPECT_TRUE(sampling());
    ticks(1);
    EXPECT_EQ(table().cell(6, 0), "1");
}

TEST_F(Control, TheDataWindowLeavesOnlyByItsOwnButton) {
    set_up({"Velocidad"}, "5");
    t().click("Principal.Ver_datos_ensayo");
    ASSERT_TRUE(t().grafico.visible);
    // Neither closing the window nor switching off may hide it; only Command2 does, and it brings
    // the main window back.
    t().close("grafico");
    EXPECT_TRUE(t().grafico.visible);
    switch_off_from_ready(t());
    EXPECT_TRUE(t().grafico.visible);
    t().click("grafico.Command2");
    EXPECT_FALSE(t().grafico.visible);
    EXPECT_TRUE(t().principal.visible);
}

}  // namespace
}  // namespace velorin
