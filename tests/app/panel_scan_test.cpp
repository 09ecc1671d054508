/*
 * Checks what one pass of panel_scan makes of the panel's voltages and switch bits: pedal
 * positions, power state, gear, charging, air conditioning, engine temperature and labels. A test
 * sets the scripted device's inputs or writes straight into the trainer's state, runs a scan, then
 * reads back state, form captions and output lines. Buttons, the battery latch, the lever hold and
 * the charge carry over from scan to scan, so the order of steps within a test matters. The
 * fixture starts from a started trainer at rest, and to_ready drives it on to Ready through the
 * power button.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/gear_selector.h"
#include "app/panel_scan.h"
#include "app/startup.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

using Op = ScriptedDevice::Call::Op;

// Bits of io_state, combined with OR, so a button can be pressed while the plug stays in: with
// kPlug set, press(kPower) takes the inputs from 4 to 6 and back to 4.
constexpr int kAc = 1, kPower = 2, kPlug = 4, kPButton = 8;

// The panel at rest: lever in the middle, pedals released, nothing pressed.
struct PanelScan : testing::TrainerFixture {
    void SetUp() override {
        folder.write("NIVELES.txt", "4400,45,0\r\n");
        make();
        start_up(t());
        rest();
    }
    // Replaces all inputs at once, so it also drops a held button, a pulled lever or the plug.
    // Volts 0 and 1 are the lever, 2 the accelerator and 3 the brake; 2.85 V is a released pedal.
    void rest(int io = 0) { device.inputs = {{2.5f, 2.5f, 2.85f, 2.85f}, io}; }
    void scan() { panel_scan(t()); }
    void brake(float volts) { device.inputs.volts[3] = volts; }
    void lever(float v0, float v1) { device.inputs.volts[0] = v0, device.inputs.volts[1] = v1; }
    // One press and release of a momentary button, each seen by one scan.
    void press(int bit) {
        // The second scan is needed: a button acts once while held, so without a scan that sees it
        // released the next press would not count.
        device.inputs.io_state |= bit;
        scan();
        device.inputs.io_state &= ~bit;
        scan();
    }
    std::vector<std::pair<int, bool>> line_writes() const {
        std::vector<std::pair<int, bool>> writes;
        for (const auto& c : device.calls)
            if (c.op == Op::WriteDigitalLine && c.channel != 7) writes.emplace_back(c.channel, c.on);
        return writes;
    }
    // Needs the power off, the plug out and the lever in the middle. The brake must be down for
    // the third press, since from IG-ON without it the car goes back to IG-OFF. It ends in P with
    // the brake released.
    void to_ready() {
        press(kPower);
        press(kPower);
        brake(4.5f);
        press(kPower);
        brake(2.85f);
        scan();
    }
};

TEST_F(PanelScan, PedalVoltagesBecomePositionsOfTwoDecimalVoltages) {
    struct Case {
        float volts;
        float expected;
    };
    // The voltage is rounded to two decimals, then 2.85 to 4.5 V maps to 0 to 180 and is clamped
    // outside. 3.125 V becomes 3.13 and gives about 30.5; rounding ties to even would give 3.12
    // and about 29.5.
    const Case cases[] = {
        {2.85f, 0}, {0.0f, 0}, {1.0f, 0}, {4.5f, 180}, {5.0f, 180},
        {3.675f, static_cast<float>((3.67 - 2.85) * 180 / 1.65)},  // the float lies below 3.675
        {3.125f, static_cast<float>((3.13 - 2.85) * 180 / 1.65)},  // an exact tie rounds up
        {3.2f, static_cast<float>((3.2 - 2.85) * 180 / 1.65)},
    };
    for (const auto& c : cases) {
        device.inputs.volts[2] = c.volts;
        scan();
        EXPECT_FLOAT_EQ(t().s.accel_pedal, c.expected) << c.volts;
    }
}

TEST_F(PanelScan, TheBrakeOverridesTheAcceleratorWhileTheCarIsOn) {
    device.inputs.volts[2] = 4.5f;
    brake(4.0f);
    scan();  // off: the brake lamp stays dark and the accelerator counts
    EXPECT_EQ(t().s.accel_pedal, 180);
    EXPECT_FALSE(device.lines[7]);
    t().s.ignition_state = PowerState::Acc;
    scan();
    EXPECT_EQ(t().s.accel_pedal, 0);
    EXPECT_TRUE(device.lines[7]);
    brake(2.85f);
    scan();
    EXPECT_EQ(t().s.accel_pedal, 180);
    EXPECT_FALSE(device.lines[7]);
}

TEST_F(PanelScan, OutOfFuelCapsTheSpeedAndAnEmptyBatteryHoldsTheAccelerator) {
    device.inputs.volts[2] = 4.5f;
    t().s.fuel_litres = 0.4f;
    t().s.battery_percent = 50;
    struct Case {
        float speed, expected;
    };
    // With the tank out and the pedal fully down, the position falls in a line from 180 at 45 km/h
    // to 0 at 50: at 48 it is (50 - 48) / 5 * 180 = 72.
    for (const auto& c : {Case{48, 72}, Case{45, 180}, Case{50, 0}, Case{60, 0}}) {
        t().s.speed_kmh = c.speed;
        scan();
        EXPECT_FLOAT_EQ(t().s.accel_pedal, c.expected) << c.speed;
    }
    t().s.speed_kmh = 0;
    t().s.battery_percent = 20;
    scan();
    EXPECT_EQ(t().s.accel_pedal, 0);

    t().s.fuel_litres = 45;
    // The order of the values counts, because the latch is set at 4 Wh and then holds through 200
    // and 250, letting go only at 251. With fuel in the tank again, only the latch can hold the
    // accelerator at 0 here.
    for (auto [wh, held] : {std::pair{4.0f, true}, {200.0f, true}, {250.0f, true}, {251.0f, false}}) {
        t().s.battery_wh = wh;
        scan();
        EXPECT_EQ(t().s.battery_empty_latch, held) << wh;
        EXPECT_EQ(t().s.accel_pedal == 0, held) << wh;
    }
}

TEST_F(PanelScan, PowerButtonWalksThroughThePowerStates) {
    device.calls.clear();
    press(kPower);
    EXPECT_EQ(t().s.ignition_state, PowerState::Acc);
    EXPECT_EQ(t().principal.Label22.caption, "ACC");
    EXPECT_FALSE(t().principal.Bateria_inicio.visible);
    press(kPower);
    EXPECT_EQ(t().s.ignition_state, PowerState::IgOn);
    EXPECT_EQ(t().principal.Label22.caption, "IG-ON");
    EXPECT_TRUE(t().principal.Picture_KM.visible);
    brake(4.5f);
    press(kPower);
    EXPECT_EQ(t().s.ignition_state, PowerState::Ready);
    EXPECT_EQ(t().principal.Label22.caption, "Ready");
    EXPECT_TRUE(t().s.vehicle_ready);
    EXPECT_TRUE(t().principal.Timer_freno_aceleracion.enabled());
    EXPECT_TRUE(t().principal.Command3.enabled);
    EXPECT_TRUE(t().principal.Ev_Image.visible);
    EXPECT_EQ(t().s.gear, Gear::P);
    EXPECT_TRUE(t().principal.Cambio_indicador[0].visible);
    const std::vector<std::pair<int, bool>> expected{{1, true}, {1, false}, {2, true}, {2, false}, {3, true}, {9, true}};
    EXPECT_EQ(line_writes(), expected);  // each change as single-line writes, the old lamp first

    press(kPower);  // in P: switch off
    EXPECT_EQ(t().s.ignition_state, PowerState::IgOff);
    EXPECT_EQ(t().principal.Label22.caption, "IG-OFF");
    EXPECT_FALSE(t().principal.Timer_freno_aceleracion.enabled());
    EXPECT_FALSE(t().s.vehicle_ready);
    EXPECT_TRUE(t().principal.Bateria_inicio.visible);
    EXPECT_FALSE(t().principal.Pausa.visible);
    for (bool on : device.lines) EXPECT_FALSE(on);
    EXPECT_TRUE(t().s.gear_lamp_on[5]);  // remembered, though the lamp is dark
    EXPECT_EQ(device.ao0, 0);
}

TEST_F(PanelScan, PowerButtonRulesThatKeepTheState) {
    rest(kPlug);
    scan();
    press(kPower);  // a connected plug blocks switching on
    EXPECT_EQ(t().s.ignition_state, PowerState::IgOff);
    // The plug has to be seen pulled by a scan before the button can switch on.
    rest();
    scan();

    device.inputs.io_state = kPower;  // held down: acts once
    for (int i = 0; i < 5; ++i) scan();
    EXPECT_EQ(t().s.ignition_state, PowerState::Acc);
    rest();
    scan();
    press(kPower);
    press(kPower);  // IG-ON without the brake goes back to IG-OFF
    EXPECT_EQ(t().s.ignition_state, PowerState::IgOff);

    to_ready();
    cambia_a_D(t());
    // The brake is released here, so the press is refused; switching off outside P takes both a
    // stopped MG2 and the brake.
    t().s.mg2_rpm = 1800;  // rolling in D
    press(kPower);
    EXPECT_EQ(t().s.ignition_state, PowerState::Ready);
    t().s.mg2_rpm = 0;
    brake(4.5f);
    press(kPower);  // standing with the brake pressed
    EXPECT_EQ(t().s.ignition_state, PowerState::IgOff);
}

TEST_F(PanelScan, GearLeverEngagesWhatTheGateAllows) {
    struct Case {
        Gear from;
        float mg2_rpm;
        bool braking;
        float v0, v1;
        Gear expected;
    };
    // Low v0 with v1 at 3.0, about 2.4 or 1.5 V asks for R, N or D; high v0 with low v1 asks for
    // B. Leaving P needs the brake, and so does R to D. N to D is allowed rolling forwards (500)
    // but not backwards (-500), R is refused while rolling forwards, and B is reached from D but
    // not from N.
    const Case cases[] = {
        {Gear::P, 0, true, 1.0f, 3.0f, Gear::R},     {Gear::P, 0, false, 1.0f, 3.0f, Gear::P},   {Gear::N, 0, false, 1.0f, 3.0f, Gear::R},
        {Gear::D, 100, false, 1.0f, 3.0f, Gear::D},  {Gear::D, 0, false, 1.0f, 3.0f, Gear::R},   {Gear::P, 0, true, 1.0f, 1.5f, Gear::D},
        {Gear::N, 500, false, 1.0f, 1.5f, Gear::D},  {Gear::N, -500, false, 1.0f, 1.5f, Gear::N}, {Gear::R, 0, true, 1.0f, 1.5f, Gear::D},
        {Gear::R, 0, false, 1.0f, 1.5f, Gear::R},    {Gear::R, -90, true, 1.0f, 1.5f, Gear::R},  {Gear::D, 900, false, 1.0f, 2.45f, Gear::N},
        {Gear::R, 0, false, 1.0f, 2.3f, Gear::N},    {Gear::P, 0, false, 1.0f, 2.45f, Gear::P},  {Gear::D, 900, false, 3.0f, 1.5f, Gear::B},
        {Gear::N, 0, false, 3.0f, 1.5f, Gear::N},    {Gear::B, 900, false, 1.0f, 1.5f, Gear::D}, {Gear::D, 0, false, 2.5f, 2.5f, Gear::D},
        {Gear::P, 0, true, 0.0f, 0.0f, Gear::D},     // 0 V on both axes is the D position
        {Gear::P, 0, true, 12.0f, 12.0f, Gear::P},   // above 10 V reads as the middle of the gate
    };
    for (const auto& c : cases) {
        // A new trainer for each row, so that neither the two-second hold after D nor the power
        // state of the row before decides the result.
        make();
        start_up(t());
        rest();
        to_ready();
        t().s.gear = c.from;
        t().s.mg2_rpm = c.mg2_rpm;
        brake(c.braking ? 4.5f : 2.85f);
        lever(c.v0, c.v1);
        scan();
        EXPECT_EQ(t().s.gear, c.expected) << gear_letter(c.from) << " " << c.v0 << "/" << c.v1;
    }
}

TEST_F(PanelScan, DriveHoldsTheLeverForTwoSecondsBeforeB) {
    to_ready();
    brake(4.5f);
    lever(1.0f, 1.5f);
    scan();
    EXPECT_EQ(t().s.gear, Gear::D);
    EXPECT_EQ(t().s.shift_hold_s, 2);
    lever(3.0f, 1.5f);
    scan();
    EXPECT_EQ(t().s.gear, Gear::D);  // held: the lever is ignored
    // The hold is ended by hand instead of waiting; the lever has not moved, so the next scan acts
    // on its position.
    t().s.shift_hold_s = 0;
    scan();
    EXPECT_EQ(t().s.gear, Gear::B);
}

TEST_F(PanelScan, PButtonEngagesParkOnlyWithMg2StoppedInReady) {
    press(kPButton);
    EXPECT_EQ(t().s.gear, Gear::P);
    // The gear already reads P at the start, so only the dark lamp shows that the press did
    // nothing.
    EXPECT_FALSE(t().s.gear_lamp_on[5]);  // not Ready: nothing engaged
    to_ready();
    cambia_a_D(t());
    t().s.mg2_rpm = 10;
    press(kPButton);
    EXPECT_EQ(t().s.gear, Gear::D);
    t().s.mg2_rpm = 0;
    press(kPButton);
    EXPECT_EQ(t().s.gear, Gear::P);
}

TEST_F(PanelScan, SwitchedOffInReverseComesBackWithTheGradientOfTheRoad) {
    to_ready();
    t().s.slope = 0.05f;  // uphill ahead
    brake(4.5f);
    lever(1.0f, 3.0f);
    scan();
    ASSERT_EQ(t().s.gear, Gear::R);
    EXPECT_EQ(t().s.slope, -0.05f);  // backwards it is downhill
    press(kPower);  // standing in R with the brake: off
    ASSERT_EQ(t().s.ignition_state, PowerState::IgOff);
    // Back to the middle first, or the lever would still ask for R once the car is Ready and the
    // brake is down.
    lever(2.5f, 2.5f);
    to_ready();
    EXPECT_EQ(t().s.gear, Gear::P);
    EXPECT_EQ(t().s.slope, 0.05f);
}

TEST_F(PanelScan, PlugChargesTheBatteryUntil95PercentWhileOff) {
    t().s.battery_wh = 4000;
    // A full battery is 4400 Wh, so the percentage is Wh / 44 and charging ends at 95 %, or 4180
    // Wh.
    t().s.battery_percent = static_cast<float>(4000 / 44.0);
    rest(kPlug);
    scan();
    EXPECT_FLOAT_EQ(t().s.charge_current_a, static_cast<float>(-4000 / 201.6));
    EXPECT_EQ(t().s.battery_current_a, t().s.charge_current_a);
    EXPECT_TRUE(t().sinoptico.Cargador.visible);
    EXPECT_TRUE(device.lines[13]);
    EXPECT_TRUE(device.lines[15]);
    const float before = t().s.battery_wh;
    scan();
    // 4000 W for 0.2 s is 4000 * 0.2 / 3600 = 0.2222 Wh per scan.
    EXPECT_NEAR(t().s.battery_wh - before, 0.2222, 1e-3);
    // The 180 Wh to go take about 810 scans; the bound of 2000 only keeps a charge that never ends
    // from hanging the test.
    for (int i = 0; i < 2000 && t().s.charge_current_a != 0; ++i) scan();
    EXPECT_EQ(t().s.charge_current_a, 0);
    EXPECT_NEAR(t().s.battery_wh, 4180, 0.5);
    EXPECT_TRUE(device.lines[13]);  // the plug lamps stay until it is pulled
    EXPECT_TRUE(device.lines[15]);
    EXPECT_FALSE(t().sinoptico.Cargador.visible);
    rest();
    scan();
    EXPECT_FALSE(device.lines[13]);
    EXPECT_FALSE(device.lines[15]);
    EXPECT_EQ(t().s.battery_voltage_v, 201.6f);
}

TEST_F(PanelScan, AirConditioningSwitchActsOnlyInReady) {
    press(kAc);
    EXPECT_FALSE(t().sinoptico.Compresor.visible);
    to_ready();
    press(kAc);
    EXPECT_TRUE(t().s.ac_on);
    EXPECT_TRUE(t().sinoptico.Compresor.visible);
    EXPECT_TRUE(t().principal.AC_auto.visible);
    EXPECT_TRUE(device.lines[0]);
    press(kAc);
    EXPECT_FALSE(t().s.ac_on);
    EXPECT_FALSE(t().sinoptico.Compresor.visible);
    EXPECT_FALSE(device.lines[0]);
    t().s.battery_percent = 1.5f;
    // The air conditioning is off at this point, so this press asks to switch it on.
    press(kAc);  // too little charge: it stays off
    EXPECT_FALSE(t().sinoptico.Compresor.visible);
}

TEST_F(PanelScan, EngineTemperatureRisesWithTheEngineAndStaysInItsRange) {
    t().s.engine_rpm = 800;
    scan();
    EXPECT_EQ(t().s.engine_temp_c, 55);  // starts at the lower limit
    for (int i = 1; i < 100; ++i) scan();
    // The first scan only lifts the temperature to 55; the 99 after it multiply by 1.005 each,
    // reaching about 90. The limit of 95 comes some 11 scans later, well within the next loop.
    EXPECT_NEAR(t().s.engine_temp_c, 55 * std::pow(1.005, 99), 0.05);
    for (int i = 0; i < 100; ++i) scan();
    EXPECT_EQ(t().s.engine_temp_c, 95);
    t().s.engine_rpm = 0;
    scan();
    EXPECT_FLOAT_EQ(t().s.engine_temp_c, static_cast<float>(95 * 0.9999));
}

TEST_F(PanelScan, WritesTheNumericValuesAndTripLabels) {
    t().s.battery_voltage_v = 201.6f;
    t().s.mg2_rpm = -1620;
    t().s.distance_m = 25000;
    t().s.fuel_start_litres = 40;
    t().s.fuel_litres = 38;
    t().s.elapsed_time_s = 1000;
    scan();
    look();
    EXPECT_EQ(t().valores.Text2.caption, "201,6V.");
    EXPECT_EQ(t().valores.Text10.caption, "-1620 RPM");
    EXPECT_EQ(t().valores.Text1.caption, "38,000L");
    // 40 - 38 = 2 litres over 25 km is 8 per 100 km, and 25000 m in 1000 s is 25 m/s, or 90 km/h.
    EXPECT_EQ(t().valores.cosumo_100Km.caption, "8,00");
    EXPECT_EQ(t().principal.Label_distancia.caption, "25,00");
    EXPECT_EQ(t().principal.Label_V_media.caption, t().text(101) + "90,0km/h");
    // Without distance there is nothing to divide by, so the consumption label keeps its last
    // text.
    t().s.distance_m = 0;
    t().valores.cosumo_100Km.caption = "kept";
    scan();
    look();
    EXPECT_EQ(t().valores.cosumo_100Km.caption, "kept");
}

TEST_F(PanelScan, AnUnpluggedDeviceReadsAsAPanelAtRestAndNothingStops) {
    to_ready();
    cambia_a_D(t());
    device.inputs.volts[2] = 4.5f;
    scan();
    EXPECT_EQ(t().s.accel_pedal, 180);
    // The scripted voltages stay as they were, with the accelerator at 4.5 V, so the zeros below
    // come from the failed read.
    device.result = kNoDeviceError;
    scan();
    EXPECT_EQ(t().s.accel_pedal, 0);
    EXPECT_EQ(t().s.brake_pedal, 0);
    EXPECT_EQ(t().s.gear, Gear::D);  // 0 V on the lever is the D position
    EXPECT_EQ(t().panel_error_text, "Error 2");
    EXPECT_EQ(t().s.ignition_state, PowerState::Ready);
}

}  // namespace
}  // namespace velorin
