/*
 * Runs the cambia_a_ functions against a recording device and checks the gear in the state, the
 * indicator on the panel and the order of the lamp writes. Gear changes build on what the trainer
 * remembers from earlier ones, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "app/gear_selector.h"
#include "app/lamps.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

using Op = ScriptedDevice::Call::Op;

struct GearSelector : testing::TrainerFixture {
    std::vector<std::pair<int, bool>> writes() {
        std::vector<std::pair<int, bool>> w;
        for (const auto& c : device.calls)
            if (c.op == Op::WriteDigitalLine) w.emplace_back(c.channel, c.on);
        // Emptying the log makes the next call return only later writes; a bare writes() therefore
        // discards the setup.
        device.calls.clear();
        return w;
    }
    // Gives the index of the visible indicator, or -1 when none is shown; a second visible one
    // fails the test.
    int shown_indicator() {
        int shown = -1;
        for (size_t i = 0; i < t().principal.Cambio_indicador.size(); ++i)
            if (t().principal.Cambio_indicador[i].visible) {
                EXPECT_EQ(shown, -1) << "two indicators shown";
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

TEST_F(GearSelector, EachGearLightsItsLampAndShowsItsIndicator) {
    struct Case {
        void (*engage)(Trainer&);
        Gear gear;
        int indicator, line;
    };
    const Case cases[] = {{cambia_a_R, Gear::R, 1, 4}, {cambia_a_N, Gear::N, 2, 5}, {cambia_a_D, Gear::D, 3, 6},
                          {cambia_a_B, Gear::B, 4, 8}, {cambia_a_P, Gear::P, 0, 9}};
    // The first change has no lamp to put out. After it the old line goes off before the new one
    // lights: R to N gives {4, false}, {5, true}.
    int previous_line = -1;
    for (const auto& c : cases) {
        c.engage(t());
        EXPECT_EQ(t().s.gear, c.gear);
        EXPECT_EQ(shown_indicator(), c.indicator);
        std::vector<std::pair<int, bool>> expected;
        if (previous_line >= 0) expected.emplace_back(previous_line, false);
        expected.emplace_back(c.line, true);
        EXPECT_EQ(writes(), expected) << gear_letter(c.gear);
        previous_line = c.line;
    }
}

TEST_F(GearSelector, ReverseTurnsTheGradientAround) {
    t().s.gear = Gear::D;
    t().s.slope = 0.04f;
    cambia_a_R(t());
    EXPECT_EQ(t().s.slope, -0.04f);
    cambia_a_R(t());  // re-engaging R leaves it
    EXPECT_EQ(t().s.slope, -0.04f);
    cambia_a_N(t());
    EXPECT_EQ(t().s.slope, 0.04f);
    cambia_a_D(t());
    EXPECT_EQ(t().s.slope, 0.04f);
}

TEST_F(GearSelector, ReengagingTheSameGearBlinksItsLamp) {
    cambia_a_D(t());
    writes();
    cambia_a_D(t());
    EXPECT_EQ(writes(), (std::vector<std::pair<int, bool>>{{6, false}, {6, true}}));
}

TEST_F(GearSelector, AfterASwitchOffTheRememberedLampIsSwitchedOffAgain) {
    cambia_a_D(t());
    switch_off_all_lines(t());
    writes();
    EXPECT_TRUE(t().s.gear_lamp_on[2]);
    cambia_a_P(t());
    EXPECT_EQ(writes(), (std::vector<std::pair<int, bool>>{{6, false}, {9, true}}));
}

}  // namespace
}  // namespace velorin
