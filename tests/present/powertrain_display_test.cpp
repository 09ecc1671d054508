/*
 * Checks what one powertrain step leaves on the trainer's windows and on the scripted device. Most
 * tests set the car state through s(), run step(), which calls powertrain_step on the trainer, and
 * then read captions and visibility flags. Two of them skip the step and hand a PowertrainOutputs
 * to show_powertrain_outputs, which isolates the writer from the calculation. Captions are read
 * after look(). Device tests count or order the entries of device.calls, so they clear that list
 * once their set-up is done.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/gear_selector.h"
#include "app/powertrain_timer.h"
#include "app/window_writers.h"
#include "support/car_state.h"
#include "support/trainer_fixture.h"
#include "texts/text_table.h"

namespace velorin {
namespace {

using Op = ScriptedDevice::Call::Op;

// The whole handler of Timer_freno_aceleracion on a Trainer: the step, then
// the displays and the panel.
struct PowertrainDisplay : testing::TrainerFixture {
    // Replaces the base SetUp without calling it; fresh() does the whole preparation, so a test
    // can also call it to start over between cases.
    void SetUp() override { fresh(); }
    void fresh() {
        // make() comes first because the text table and the standing car are put on the trainer
        // that t() returns afterwards.
        make();
        t().text_table = TextTable::built_in();
        testing::standing_car(s());
    }
    SimulationState& s() { return t().s; }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) powertrain_step(t());
    }
};

TEST_F(PowertrainDisplay, ValoresShowTheFiguresInTheUsersSeparator) {
    struct Case {
        const char* name;
        std::optional<double> cv;
        float mg2, engine, mg1;
        double friction_w;
        const char *cv_caption, *mg2_caption, *engine_caption, *mg1_caption, *friction_caption;
    };
    // An absent delivery reads "0" while 0.01 reads "0,0", so the caption tells nothing delivered
    // from very little. A torque of exactly 0 has no decimal either. Friction power is shown in
    // whole watts: -7999.4 becomes "-7999".
    const Case cases[] = {
        {"delivering", 136.054, 53.1f, 117.9f, 6.2f, 0, "136,1", "53,1", "117,9", "6,2", "0"},
        {"nothing delivered shows a plain 0", std::nullopt, -148.5f, 0, 0, -7999.4, "0", "-148,5", "0", "0", "-7999"},
        {"a small delivery keeps its decimal", 0.01, 0, 0, 0, 0, "0,0", "0", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        PowertrainOutputs out;
        out.delivered_cv = c.cv;
        out.shown_mg2_torque = c.mg2;
        out.friction_brake_w = c.friction_w;
        // The engine and MG1 torques come from the car state, whereas the delivered power, the MG2
        // torque and the friction power come from the outputs struct, so both sources have to be
        // filled.
        s().engine_torque = c.engine;
        s().mg1_torque = c.mg1;
        show_powertrain_outputs(t(), out);
        look();
        EXPECT_EQ(t().valores.CV.caption, c.cv_caption) << c.name;
        EXPECT_EQ(t().valores.par_motor_MG2.caption, c.mg2_caption) << c.name;
        EXPECT_EQ(t().valores.par_motor_Motor.caption, c.engine_caption) << c.name;
        EXPECT_EQ(t().valores.par_motor_MG1.caption, c.mg1_caption) << c.name;
        EXPECT_EQ(t().valores.watt_frenos.caption, c.friction_caption) << c.name;
    }
}

TEST_F(PowertrainDisplay, TheStepsFiguresReachValores) {
    s().gear = Gear::R;
    testing::rolling(s(), 20);
    s().accel_pedal = 120;
    step();
    look();
    EXPECT_EQ(t().valores.par_motor_MG2.caption, "-148,5");
    // 148.5 N m at 720 rpm is about 11197 W, and at 735.5 W per CV that gives 15.2. The torque
    // shows as negative in reverse, but the delivered power is positive.
    EXPECT_EQ(t().valores.CV.caption, "15,2");  // 148.5 N m at 720 rpm
}

TEST_F(PowertrainDisplay, TheAnalogCaptionsNameTheChosenVariables) {
    struct Case {
        int16_t var1, var2;
        const char *label9, *label10;
    };
    // Variable 0 leaves the bare name of the output; 10 and 2 append the variable's name after
    // "=".
    const Case cases[] = {
        {0, 0, "Salida analógica 1", "Salida analógica 2"},
        {10, 2, "Salida analógica 1= Corriente batería", "Salida analógica 2= Velocidad km/h"},
        {11, -1, "before", "before"},  // unknown numbers leave the captions
    };
    for (const auto& c : cases) {
        // A new trainer for each case, so that no caption or analogue choice is carried over from
        // the case before.
        fresh();
        s().analog_out1_var = static_cast<AnalogVariable>(c.var1);
        s().analog_out2_var = static_cast<AnalogVariable>(c.var2);
        t().valores.Label9.caption = t().valores.Label10.caption = "before";
        // Drops the calls made while setting up, so that the count below covers this single step.
        device.calls.clear();
        step();
        look();
        EXPECT_EQ(t().valores.Label9.caption, c.label9) << c.var1;
        EXPECT_EQ(t().valores.Label10.caption, c.label10) << c.var2;
        int writes = 0;
        for (const auto& call : device.calls) writes += call.op == Op::WriteAnalogOutputs;
        // One write is expected even when both variable numbers are unknown.
        EXPECT_EQ(writes, 1) << c.var1;
    }
}

TEST_F(PowertrainDisplay, LowStoreWarningsBlinkOncePerStep) {
    s().gear = Gear::P;
    auto& battery = t().principal.Sin_bateria;
    auto& fuel = t().principal.Sin_combustible;
    // Just under the limit: 299 Wh blinks and 300 Wh, set further down, does not.
    s().battery_wh = 299;
    s().fuel_litres = 0.5f;
    battery.visible = fuel.visible = false;
    for (bool expected : {true, false, true}) {
        step();
        EXPECT_EQ(battery.visible, expected);
        EXPECT_EQ(fuel.visible, expected);
    }
    s().battery_wh = 300;
    s().fuel_litres = 1;
    // The loop left both warnings on, and two more blinks would end on again. The battery warning
    // being off therefore shows that it was hidden, not toggled.
    step(2);
    EXPECT_FALSE(battery.visible);
    EXPECT_TRUE(fuel.visible);  // the panel scan hides it
}

// Kept on purpose: the step switches the air conditioning off at 20 % but
// hides only the compressor; the flow arrow, the A/C sign and lamp 0 stay
// as the switch left them, as the traces of the trainer have always shown them.
TEST_F(PowertrainDisplay, AirConditioningStoppedByLowChargeHidesOnlyTheCompressor) {
    s().gear = Gear::P;
    s().fuel_litres = 0;
    testing::charge(s(), 20);
    s().ac_on = true;
    // All three are shown by hand first, so a control left alone can be told from one that the
    // step hid. The casts give the braced list a single pointer type to deduce.
    for (ui::Control* c : {static_cast<ui::Control*>(&t().sinoptico.Compresor),
                           static_cast<ui::Control*>(&t().sinoptico.Image6),
                           static_cast<ui::Control*>(&t().principal.AC_auto)})
        c->visible = true;
    step();
    EXPECT_FALSE(s().ac_on);
    EXPECT_FALSE(t().sinoptico.Compresor.visible);
    EXPECT_TRUE(t().sinoptico.Image6.visible);
    EXPECT_TRUE(t().principal.AC_auto.visible);
}

// The arrows keep their state where the lamps' passes leave them alone:
// machines standing, or a battery current between 0.1 A and exactly 0.
TEST_F(PowertrainDisplay, FlowArrowsFollowTheBatteryCurrent) {
    struct Case {
        const char* name;
        float mg2_rpm, mg1_rpm, current_a;
        bool delivering_before, taking_before;
        bool delivering, taking;
    };
    // A positive current leaves the battery. At 50 A the delivering arrow shows whichever way MG2
    // turns, but not when MG1 turns alone. A current of 0.05 A hides both arrows while the
    // machines turn and leaves both as they were while they stand.
    const Case cases[] = {
        {"machines still, 10 A out", 0, 0, 10, false, true, false, false},
        {"machines still, 0.05 A", 0, 0, 0.05f, true, true, true, true},
        {"discharging", 1000, -3000, 50, false, true, true, false},
        {"discharging in reverse", -1000, 3000, 50, false, true, true, false},
        {"only MG1 turns: no arrow out", 0, 2000, 50, false, true, false, false},
        {"regenerating", 1000, -3000, -50, true, false, false, true},
        {"0.3 A", 1000, -3000, 0.3f, false, true, true, false},
        {"0.05 A", 1000, -3000, 0.05f, true, true, false, false},
        {"exactly 0 A", 1000, -3000, 0, true, true, false, false},
    };
    for (const auto& c : cases) {
        s().mg2_rpm = c.mg2_rpm;
        s().mg1_rpm = c.mg1_rpm;
        s().battery_current_a = c.current_a;
        // The arrows start from the case's own earlier state, mostly the opposite of the expected
        // one, so that an arrow which is set differs from one which is kept.
        t().sinoptico.Image2.visible = c.delivering_before;
        t().sinoptico.Image3.visible = c.taking_before;
        PowertrainOutputs out;
        // The flow is worked out from the state directly, without a step, so no other part of the
        // powertrain can change the current or the speeds first.
        out.flow = battery_flow(s());
        show_powertrain_outputs(t(), out);
        EXPECT_EQ(t().sinoptico.Image2.visible, c.delivering) << c.name;
        EXPECT_EQ(t().sinoptico.Image3.visible, c.taking) << c.name;
    }
}

TEST_F(PowertrainDisplay, ALowBatteryInNeutralShowsAndLightsP) {
    cambia_a_N(t());
    testing::rolling(s(), 50);
    testing::charge(s(), 25);
    // Forgets the calls made by the change to N, so that the calls examined at the end belong to
    // the step.
    device.calls.clear();
    step();
    // The step itself moves the selector from N to P at 25 % charge. The checks below mean nothing
    // without that, hence the ASSERT.
    ASSERT_EQ(s().gear, Gear::P);
    for (size_t i = 0; i < t().principal.Cambio_indicador.size(); ++i)
        EXPECT_EQ(t().principal.Cambio_indicador[i].visible, i == 0) << i;
    EXPECT_FALSE(device.lines[5]);
    EXPECT_TRUE(device.lines[9]);
    // The lamps change before the outputs are written.
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls.back().op, Op::WriteAnalogOutputs);
}

}  // namespace
}  // namespace velorin
