/*
 * Checks the synoptic window and the readouts that imagenes_dinamicas refreshes on other windows.
 * Tests set speeds, slope or mode in the trainer's state, call imagenes_dinamicas once per
 * animation step, and call look() before reading controls. The rotor frame numbers are kept in
 * pending_displays between calls, so results depend on the calls before. Engine lamp changes are
 * followed through the scripted device, whose call list is emptied as it is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/display_windows.h"
#include "app/window_writers.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

using Op = ScriptedDevice::Call::Op;
using testing::TrainerFixture;

// The base SetUp builds the trainer before the text table is installed. A test that calls make()
// again and reads texts has to install the table again.
struct Synoptic : TrainerFixture {
    void SetUp() override {
        TrainerFixture::SetUp();
        t().text_table = TextTable::built_in();
    }

    // Indices of the frames on show.
    template <size_t N>
    static std::vector<int> shown(const ui::ControlArray<ui::Image, N>& frames) {
        // Comparing this list with a single number also proves that the other frames are hidden;
        // an empty list means that no frame is on show.
        std::vector<int> on;
        for (size_t i = 0; i < N; ++i)
            if (frames[i].visible) on.push_back(static_cast<int>(i));
        return on;
    }

    // The frames are brought up to date when someone looks.
    std::vector<int> mg1_shown() { return look(), shown(t().sinoptico.Image8); }
    // The comma operator runs look() before the frames are read; the other order would report the
    // frames of the previous look.
    std::vector<int> mg2_shown() { return look(), shown(t().sinoptico.Image9); }
    std::vector<int> engine_shown() { return look(), shown(t().sinoptico.Image10); }

    // The writes of the engine lamp's line since the last look.
    std::vector<bool> lamp_writes() {
        std::vector<bool> writes;
        for (const auto& call : device.calls)
            if (call.op == Op::WriteDigitalLine && call.channel == 10) writes.push_back(call.on);
        // Empties the whole list, not just the lamp's entries, so the next call returns only later
        // writes.
        device.calls.clear();
        return writes;
    }
};

// ---------------------------------------------------------------------------
// Rotor animation

TEST_F(Synoptic, MotorGeneratorsStepOneFramePerCallInTheirDirection) {
    // Frames run from 1 to 8 and wrap; index 0 is not expected on show. A new rotor goes to 1
    // forwards or to 8 backwards, and ten calls are enough to pass the wrap in both directions.
    const std::vector<int> forwards{1, 2, 3, 4, 5, 6, 7, 8, 1, 2};
    const std::vector<int> backwards{8, 7, 6, 5, 4, 3, 2, 1, 8, 7};
    for (float rpm : {500.0f, -500.0f}) {
        // Starts the frame counters over. Without it the backward pass would go on from frame 2
        // and show 1, not the expected 8.
        make();
        const auto& expected = rpm > 0 ? forwards : backwards;
        t().s.mg1_rpm = rpm;
        // MG2 turns against MG1, so each pass covers both directions and shows that the two
        // counters are independent.
        t().s.mg2_rpm = -rpm;
        for (size_t call = 0; call < expected.size(); ++call) {
            imagenes_dinamicas(t());
            const int mg1 = expected[call];
            const int mg2 = (rpm > 0 ? backwards : forwards)[call];
            EXPECT_EQ(mg1_shown(), std::vector<int>{mg1}) << rpm << " call " << call;
            EXPECT_EQ(mg2_shown(), std::vector<int>{mg2}) << rpm << " call " << call;
            EXPECT_EQ(t().pending_displays.mg1_rotor.frame, mg1);
            EXPECT_EQ(t().pending_displays.mg2_rotor.frame, mg2);
        }
    }
}

TEST_F(Synoptic, StoppedMachineHidesItsFrameAndResumesAfterIt) {
    auto& s = t().s;
    s.mg1_rpm = 500;
    s.engine_rpm = 1000;
    for (int i = 0; i < 3; ++i) imagenes_dinamicas(t());
    ASSERT_EQ(mg1_shown(), std::vector<int>{3});
    ASSERT_EQ(engine_shown(), std::vector<int>{3});

    s.mg1_rpm = 0;
    s.engine_rpm = 0;
    // Two calls at standstill, to show that the stored frame stays at 3 however long the machine
    // rests.
    imagenes_dinamicas(t());
    imagenes_dinamicas(t());
    EXPECT_TRUE(mg1_shown().empty());
    EXPECT_TRUE(engine_shown().empty());
    EXPECT_EQ(t().pending_displays.mg1_rotor.frame, 3);
    EXPECT_EQ(t().pending_displays.engine_rotor.frame, 3);

    s.mg1_rpm = 800;
    s.engine_rpm = 900;
    // The first call after the stop shows the frame after the stored one, 4, and does not repeat 3
    // or start again at 1.
    imagenes_dinamicas(t());
    EXPECT_EQ(mg1_shown(), std::vector<int>{4});
    EXPECT_EQ(engine_shown(), std::vector<int>{4});

    // Turning round steps back from where it is.
    s.mg1_rpm = -800;
    imagenes_dinamicas(t());
    imagenes_dinamicas(t());
    // Two steps back from 4 pass through 3 and end on 2.
    EXPECT_EQ(mg1_shown(), std::vector<int>{2});
}

// ---------------------------------------------------------------------------
// Engine lamp and speed labels

TEST_F(Synoptic, EngineLampIsWrittenOnlyWhenTheEngineStartsOrStops) {
    struct Call {
        float engine_rpm;
        std::vector<bool> writes;
        bool lit;
        const char* label;
    };
    // The rows are one continuous run on the same trainer, so their order matters: a write is
    // expected where the engine passes between 0 and turning, and none while it goes on turning or
    // stays stopped. The label is rounded to whole revolutions, 1234.6 giving 1235.
    const Call calls[] = {
        {0, {}, false, ""},
        {1000, {true}, true, "MC 1000rpm"},
        {1234.6f, {}, true, "MC 1235rpm"},
        {1500, {}, true, "MC 1500rpm"},
        {0, {false}, false, ""},
        {0, {}, false, ""},
        {800, {true}, true, "MC 800rpm"},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.engine_rpm);
        t().s.engine_rpm = c.engine_rpm;
        imagenes_dinamicas(t());
        look();
        EXPECT_EQ(lamp_writes(), c.writes);
        EXPECT_EQ(device.lines[10], c.lit);
        // The remembered lamp state has to agree with the device line, also in the rows where
        // nothing is written.
        EXPECT_EQ(t().s.lamp_state_a[0], c.lit);
        EXPECT_EQ(t().sinoptico.Label29.caption, c.label);
    }
}

TEST_F(Synoptic, SpeedLabelsShowTurningMachinesOnly) {
    auto& w = t().sinoptico;
    t().s.mg1_rpm = -3000;
    // Half a revolution under 3000 shows as 3000, and the negative speed above keeps its sign. The
    // engine speed is left unset, so its label stays empty.
    t().s.mg2_rpm = 2999.5f;
    imagenes_dinamicas(t());
    look();
    EXPECT_EQ(w.Label30.caption, "MG1 -3000rpm");
    EXPECT_EQ(w.Label31.caption, "MG2 3000rpm");
    EXPECT_EQ(w.Label29.caption, "");

    t().s.mg1_rpm = 0;
    t().s.mg2_rpm = 0;
    imagenes_dinamicas(t());
    look();
    EXPECT_EQ(w.Label30.caption, "");
    EXPECT_EQ(w.Label31.caption, "");
}

// ---------------------------------------------------------------------------
// Readouts on the other windows

TEST_F(Synoptic, ShowsTheModeAndTheGradientOnTheOtherWindows) {
    struct Case {
        float slope;
        HybridMode mode;
        const char* readout;
        const char* slope_box;
        const char* mode_text;
    };
    // The slope is a fraction shown as a percentage with one decimal: -0.035 gives "-3,5%". The
    // sign picks the word in front. On the flat the worded readout is empty while the slope box
    // still shows "0,0%". The mode appears as a number.
    const Case cases[] = {
        {-0.035f, HybridMode::EngineDrive, "Descendiendo -3,5%", "-3,5%", "2"},
        {0.05f, HybridMode::IdleDown, "Ascendiendo 5,0%", "5,0%", "3"},
        {0, HybridMode::Electric, "", "0,0%", "0"},
    };
    // Hidden before the first case, so that its visibility has to come from imagenes_dinamicas.
    t().graf_nomograma.Label5.visible = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope);
        t().s.slope = c.slope;
        t().s.hybrid_mode = c.mode;
        imagenes_dinamicas(t());
        look();
        EXPECT_EQ(t().valores.Label4.caption, c.readout);
        EXPECT_EQ(t().principal.L_inclinacion.caption, c.slope_box);
        EXPECT_EQ(t().graf_nomograma.Label5.caption, c.mode_text);
        EXPECT_TRUE(t().graf_nomograma.Label5.visible);
    }
}

TEST_F(Synoptic, GradientReadoutFollowsTheLanguageAndSeparator) {
    // Rebuilds the trainer with a point as separator. The text table and the language have to
    // follow, because they are set on the trainer built here.
    make({"French", '.'});
    t().text_table = TextTable::built_in();
    t().language = kFrench;
    t().s.slope = -0.035f;
    imagenes_dinamicas(t());
    look();
    EXPECT_EQ(t().valores.Label4.caption, "En descente -3.5%");
}

TEST_F(Synoptic, CloseButtonReturnsToTheMainWindow) {
    // Both windows start in the opposite of the expected state, so neither check can pass unless
    // the handler acts.
    t().sinoptico.visible = true;
    t().principal.visible = false;
    sinoptico_Command1_Click(t());
    EXPECT_FALSE(t().sinoptico.visible);
    EXPECT_TRUE(t().principal.visible);
}

}  // namespace
}  // namespace velorin
