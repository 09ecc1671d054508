/*
 * Drives the powertrain model in 100 ms steps from hand-set states and checks the speeds,
 * currents, torques, energy accounts, lamp lines and analog voltages that result. Many tests are
 * tables: a row sets up the state, one step runs, and the figures are compared with values worked
 * out beforehand. Results come back by two routes, the changed SimulationState and the outputs of
 * the latest step, and a test may read both. Table rows normally begin from a fresh standing car,
 * but the flow-lamp table and the closing drive carry their state from one row or leg to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "sim/gear_change.h"
#include "sim/invariants.h"
#include "sim/powertrain.h"
#include "support/car_state.h"
#include "session/invariant_text.h"

namespace velorin {
namespace {

// The core alone: a state, 100 ms steps and what each step gives out.
struct Powertrain : ::testing::Test {
    SimulationState state;
    // Only the outputs of the latest tick survive: step(3) discards the first two. fresh() does
    // not reset them, so they describe the current state only after a step().
    PowertrainOutputs last;

    void SetUp() override { fresh(); }
    // GoogleTest calls SetUp() once per test, not once per table row, so the loops call this
    // themselves. Without it a row would inherit the speed, charge and mode the previous row ended
    // with.
    void fresh() { testing::standing_car(state); }
    SimulationState& s() { return state; }
    void charge(float percent) { testing::charge(state, percent); }
    void rolling(float kmh) { testing::rolling(state, kmh); }
    void engine_at(float rpm) { testing::engine_at(state, rpm); }
    static float pedal_for(double watts) { return testing::pedal_for(watts); }
    // The tick also applies the step's changes to the inputs, such as a released accelerator or an
    // engaged P, so the state is ready for the next step when this returns.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) last = powertrain_tick(state, 0.1);
    }
    // The planetary gear ties the three speeds together, three parts MG2 to one part MG1. At 50
    // km/h MG2 turns at 1800 rpm, so MG1 at 600 rpm gives (5400 + 600) / 4 = 1500 engine rpm, and
    // a standing engine means MG1 at -5400.
    double planetary_engine_rpm() const { return (3.0 * state.mg2_rpm + state.mg1_rpm) / 4; }
};

// These derived fixtures add nothing to the base; they only sort the tests into named suites that
// can be filtered separately.
struct PowertrainDrive : Powertrain {};
struct PowertrainSplit : Powertrain {};
struct PowertrainEngine : Powertrain {};
struct PowertrainAccounts : Powertrain {};
// From here on the unqualified name means this fixture and hides the step's result type of the
// same name. Tests below therefore write velorin::PowertrainOutputs, while the member of the base
// fixture, declared earlier, still refers to the result type.
struct PowertrainOutputs : Powertrain {};

// ---------------------------------------------------------------- drive demand

TEST_F(PowertrainDrive, ABrakedCarStandsOnAHillAndAFreeOneRollsDown) {
    // A positive slope is uphill. Both pedal demand and power demand must stay 0 in these rows, so
    // a change of speed can come from gravity alone.
    struct Case {
        float slope, brake;
        double speed_kmh;
    };
    const Case cases[] = {
        {0.1f, 90, 0},
        {-0.1f, 90, 0},
        {0.1f, 0, 0},        // rolling back is not a direction D knows
        {-0.1f, 0, 0.3532},  // g x 10 % for 0.1 s = 0.0981 m/s
    };
    for (const auto& c : cases) {
        fresh();
        s().slope = c.slope;
        s().brake_pedal = c.brake;
        step();
        EXPECT_EQ(s().drive_demand, 0) << c.slope << " " << c.brake;
        EXPECT_EQ(s().power_demand_w, 0) << c.slope << " " << c.brake;
        EXPECT_NEAR(s().speed_kmh, c.speed_kmh, 1e-3) << c.slope << " " << c.brake;
        // MG2 is geared to the wheels at 36 rpm per km/h, so 0.3532 km/h is about 12.7 rpm. The
        // tolerance is wider than the one for the speed because an error there is multiplied by
        // 36.
        EXPECT_NEAR(s().mg2_rpm, 36 * c.speed_kmh, 0.05) << c.slope << " " << c.brake;
    }
}

// Braking may take out no more energy than the car has: the speed must land on exactly 0 and not
// pass through it into the other direction. Exact comparisons are used so that a small remainder
// also fails.
TEST_F(PowertrainDrive, BrakingBeyondTheKineticEnergyStopsTheCarInEveryGear) {
    for (Gear gear : {Gear::D, Gear::B, Gear::N, Gear::R}) {
        fresh();
        s().gear = gear;
        rolling(1);
        s().brake_pedal = 180;
        step();
        EXPECT_EQ(s().speed_kmh, 0) << gear_letter(gear);
        EXPECT_EQ(s().speed_ms, 0) << gear_letter(gear);
        EXPECT_EQ(s().mg2_rpm, 0) << gear_letter(gear);
        EXPECT_EQ(s().accel_pedal, 0) << gear_letter(gear);
        // check_invariants gives back the broken rule, or nothing when the state is consistent, so
        // false is the good result here.
        EXPECT_FALSE(check_invariants(s(), last.gear_phase_ran)) << gear_letter(gear);
    }
}

TEST_F(PowertrainDrive, TheAutomaticDriverTakesThePedalsOfADrivenSegment) {
    // The expected pedals fit 50 x the speed error plus the integral, which grows by half the
    // error in a step. At 48 for a target of 50 the integral goes from 1 to 2 and the accelerator
    // to 50 x 2 + 2 = 102; at 33 for 30 the brake gets 50 x 3 + 1.5 = 151.5. Far below the target
    // the accelerator goes to 180 and the integral is cleared.
    struct Case {
        const char* name;
        bool running;
        SegmentMode mode;
        float target, speed, integral_before;
        float accel, brake, integral;
    };
    const Case cases[] = {
        {"far below the target", true, SegmentMode::Automatic, 50, 30, 7, 180, 0, 0},
        {"3 km/h above", true, SegmentMode::Automatic, 30, 33, 0, 0, 151.5f, -1.5f},
        {"close below accumulates", true, SegmentMode::Automatic, 50, 48, 1, 102, 0, 2},
        {"manual segment", true, SegmentMode::Student, 30, 33, 4, 60, 0, 4},
        {"no route", false, SegmentMode::Automatic, 30, 33, 4, 60, 0, 4},
    };
    for (const auto& c : cases) {
        fresh();
        s().route_running = c.running;
        s().segment_mode = c.mode;
        s().target_speed_kmh = c.target;
        s().auto_driver_integral = c.integral_before;
        s().route_time_s = 12.3f;
        s().elapsed_time_s = 3;
        rolling(c.speed);
        // A pedal no automatic row expects to see again: if it is still 60 after the step the
        // driver was left in control, as the manual segment and the stopped route require.
        s().accel_pedal = 60;
        step();
        EXPECT_FLOAT_EQ(s().accel_pedal, c.accel) << c.name;
        EXPECT_FLOAT_EQ(s().brake_pedal, c.brake) << c.name;
        EXPECT_FLOAT_EQ(s().auto_driver_integral, c.integral) << c.name;
        EXPECT_FLOAT_EQ(s().route_time_s, c.running ? 12.4f : 12.3f) << c.name;
        // While a route runs the elapsed time is a copy of the route time, so the 3 set above is
        // overwritten; without a route both clocks stand still.
        EXPECT_EQ(s().elapsed_time_s, c.running ? s().route_time_s : 3) << c.name;
    }
}

// The step leaves the inputs to its caller: what it changes of them it
// reports, its own later phases already reading them changed.
TEST_F(PowertrainDrive, TheStepReportsWhatItChangesOfTheInputs) {
    rolling(30);
    s().accel_pedal = 100;
    s().brake_pedal = 50;
    s().analog_out1_var = AnalogVariable::AccelPedal;
    // Copies the input part of the state, so what the step reads stays fixed while the step
    // changes the rest of s().
    const DriverInputs braked = s();
    const velorin::PowertrainOutputs out = powertrain_step(s(), braked, s(), 0.1);
    EXPECT_TRUE(out.accelerator_released);
    EXPECT_EQ(s().accel_pedal, 100);  // until the caller applies the change
    apply_input_changes(out, s());
    EXPECT_EQ(s().accel_pedal, 0);
    // A tick's analog outputs read the inputs as its step left them.
    s().accel_pedal = 100;
    const velorin::PowertrainOutputs ticked = powertrain_tick(s(), 0.1);
    EXPECT_TRUE(ticked.accelerator_released);
    // The zero level is 2.5 V. On the scale where a pedal at 90 gives 3.75 V, an unreleased 100
    // would read about 3.89 V.
    EXPECT_EQ(ticked.analog_out1_volts, 2.5f);  // the released pedal, not 100

    fresh();
    s().gear = Gear::N;
    s().slope = 0.04f;
    rolling(20);
    // In N a charge of 20 % makes the step engage P. The gear is an input, so the step only
    // reports this and s().gear changes when apply_input_changes runs.
    charge(20);
    const DriverInputs low = s();
    const velorin::PowertrainOutputs parked = powertrain_step(s(), low, s(), 0.1);
    EXPECT_TRUE(parked.park_engaged);
    EXPECT_EQ(s().gear, Gear::N);
    EXPECT_TRUE(s().gear_lamp_on[5]);  // the lamp is the step's to light
    apply_input_changes(parked, s());
    EXPECT_EQ(s().gear, Gear::P);
    EXPECT_EQ(s().slope, 0.04f);  // N to P keeps the direction of travel
}

// The decision to skip the gear phase uses the charge at the start of the step. Energy regenerated
// within a step therefore frees the car only one step later, which is why three steps are needed
// here.
TEST_F(PowertrainDrive, AnEmptyBatteryFreezesTheCarUntilRegenerationRefillsIt) {
    rolling(40);
    s().battery_wh = 0;  // the dashboard's percentage still lags behind
    s().accel_pedal = 180;
    step();
    EXPECT_FALSE(last.gear_phase_ran);
    EXPECT_EQ(s().speed_kmh, 40);
    EXPECT_EQ(s().mg2_rpm, 1440);
    EXPECT_EQ(s().hybrid_mode, HybridMode::Electric);
    // Distance still grows while the speed is frozen: 40 km/h for 0.1 s is 1.11 m.
    EXPECT_NEAR(s().distance_m, 40 / 3.6 * 0.1, 1e-4);
    EXPECT_EQ(s().battery_wh, 0);

    s().accel_pedal = 0;
    s().brake_pedal = 90;
    step();
    // This step recovers energy, yet the car began it with 0 Wh, so the speed stays at 40 despite
    // the brake.
    EXPECT_FALSE(last.gear_phase_ran);
    EXPECT_EQ(s().speed_kmh, 40);
    EXPECT_GT(s().battery_wh, 0);

    step();
    EXPECT_TRUE(last.gear_phase_ran);
    EXPECT_LT(s().speed_kmh, 40);
    EXPECT_FLOAT_EQ(s().mg2_rpm, 36 * s().speed_kmh);
}

// ----------------------------------------------------------------- power split

TEST_F(PowertrainSplit, DemandAndBatteryCurrentByGearAndMode) {
    // Positive current discharges the battery and negative current charges it. The figures are
    // taken at the nominal 201.6 V, not at the voltage that sags under load.
    struct Case {
        const char* name;
        // Runs after fresh() has reset the car, so it must be a deferred call; setting the state
        // while the table is built would be undone.
        std::function<void()> setup;
        double power_w, current_a;
        // What Valores shows, to its one decimal: none while nothing delivers.
        std::optional<double> cv;
        // The braking that regeneration cannot take, negative like the demand: in the B row -19999
        // W less the -12000 W limit leaves -7999 W. Rows without friction braking omit it.
        double friction_w = 0;
    };
    const auto none = std::nullopt;
    // In R at 10 km/h MG2 turns at 360 rpm, and 207 N m there is about 7804 W, hence 38.7 A and
    // 10.6 cv at 735 W each. Starting the engine adds a flat 20 A to MG2's share: 20 + 10000 /
    // 201.6 = 69.6 A.
    const Case cases[] = {
        {"D standing, full pedal: MG2 gets the whole demand",
         [&] { s().accel_pedal = 180; }, 100000, 414 / 201.6, 136.1},
        {"D coasting at 100", [&] { rolling(100); }, -2500, -2500 / 201.6, none},
        {"B coasting at 150: regeneration limit and friction brakes",
         [&] { s().gear = Gear::B; rolling(150); }, -19999, -12000 / 201.6, none, -7999},
        {"N braking", [&] { s().gear = Gear::N; rolling(50); s().brake_pedal = 90; }, -22680, -112.5, none},
        {"N braking at 95 %",
         [&] { s().gear = Gear::N; charge(95); rolling(50); s().brake_pedal = 90; }, -22680, 0, none},
        {"R limited by MG2", [&] { s().gear = Gear::R; rolling(10); s().accel_pedal = 120; },
         207 * 360 * vehicle::rpm_to_rad_s, 207 * 360 * vehicle::rpm_to_rad_s / 201.6, 10.6},
        {"R at 95 %", [&] { s().gear = Gear::R; charge(95); rolling(10); s().accel_pedal = 120; },
         207 * 360 * vehicle::rpm_to_rad_s, 0, 10.6},
        {"engine start at 50", [&] { s().hybrid_mode = HybridMode::EngineStart; rolling(50); s().accel_pedal = pedal_for(10000); },
         10000, 20 + 10000 / 201.6, 13.6},
        {"engine start, MG2 capped at 30 kW", [&] { s().hybrid_mode = HybridMode::EngineStart; rolling(150); s().accel_pedal = 180; },
         100000, 20 + 30000 / 201.6, 40.8},
        {"engine drive shares 9:1",
         [&] { s().hybrid_mode = HybridMode::EngineDrive; rolling(4000 / 36.0f); engine_at(3000); s().accel_pedal = pedal_for(50000); },
         50000, 4500 / 201.6, 67.3},
        {"engine drive at 100 % leaves the current alone",
         [&] {
             s().hybrid_mode = HybridMode::EngineDrive;
             charge(100);
             // 4000 / 36 is 111.1 km/h, the speed at which MG2 turns at 4000 rpm.
             rolling(4000 / 36.0f);
             engine_at(3000);
             s().accel_pedal = pedal_for(50000);
         },
         50000, 0, 67.3},
        // The engine's ratio cannot be taken with the engine stopped, so its
        // limit is tested against MG2's 362 N m and the engine gets nothing.
        {"engine drive with the engine stopped", [&] { s().hybrid_mode = HybridMode::EngineDrive; rolling(20); s().accel_pedal = 180; },
         100000, 200 * 720 * vehicle::rpm_to_rad_s / 201.6, 20.5},
    };
    for (const auto& c : cases) {
        fresh();
        c.setup();
        step();
        EXPECT_NEAR(s().power_demand_w, c.power_w, 0.05) << c.name;
        EXPECT_NEAR(s().battery_current_a, c.current_a, 1e-3) << c.name;
        // Checks presence before value, because the optional is dereferenced below and reading an
        // empty one is undefined.
        ASSERT_EQ(last.delivered_cv.has_value(), c.cv.has_value()) << c.name;
        if (c.cv) {
            EXPECT_NEAR(*last.delivered_cv, *c.cv, 0.05) << c.name;
        }
        EXPECT_NEAR(last.friction_brake_w, c.friction_w, 0.5) << c.name;
    }
}

// At -12 % and 50 km/h MG1 carries 0.12 x 3000 x 50 / 201.6 = 89.3 A, while the battery current
// shows only the power demand. Both are checked, since adding MG1's share to the battery would
// count it twice.
TEST_F(PowertrainSplit, OnlyADownhillSteeperThan11PercentChargesThroughMg1) {
    struct Case {
        float slope;
        double mg1_current_a;
    };
    // The stored -11 % is a hair above -0.11.
    const Case cases[] = {{-0.12f, 0.12 * 3000 * 50 / 201.6}, {-0.11f, 0}, {-0.05f, 0}};
    for (const auto& c : cases) {
        fresh();
        s().slope = c.slope;
        rolling(50);
        step();
        EXPECT_NEAR(s().mg1_current_a, c.mg1_current_a, 1e-3) << c.slope;
        // The drive train hands MG1's share back within the same step.
        EXPECT_NEAR(s().battery_current_a, s().power_demand_w / 201.6, 1e-3) << c.slope;
    }
}

// Torque is power over angular speed: 10 kW at 1800 rpm gives 53.05 N m, stored as 53.1. In the
// engine-braking row 60 km/h puts MG2 at 2160 rpm, so with the engine at 1000 MG1 turns at 4 x
// 1000 - 3 x 2160 = -2480, and 1600 W there is 6.2 N m.
TEST_F(PowertrainSplit, TorqueFiguresAreRoundedToOneDecimalAndLimited) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        float mg2, engine, mg1;
        // The torque for display differs from the stored one only in R, where its sign is
        // reversed: 148.5 is stored and -148.5 shown.
        float shown_mg2;
    };
    const Case cases[] = {
        {"MG2 at 50 km/h, 10 kW: 53.05 N m", [&] { rolling(50); s().accel_pedal = pedal_for(10000); },
         53.1f, 0, 0, 53.1f},
        {"R shows MG2 reversed", [&] { s().gear = Gear::R; rolling(20); s().accel_pedal = 120; },
         148.5f, 0, 0, -148.5f},
        {"engine on its full-load curve, 117.87 N m",
         [&] { s().hybrid_mode = HybridMode::EngineDrive; rolling(4000 / 36.0f); engine_at(3000); s().accel_pedal = pedal_for(50000); },
         10.7f, 117.9f, 0, 10.7f},
        {"engine below its curve, 18 kW at 3000 rpm",
         [&] { s().hybrid_mode = HybridMode::EngineDrive; rolling(4000 / 36.0f); engine_at(3000); s().accel_pedal = pedal_for(20000); },
         4.3f, 57.3f, 0, 4.3f},
        {"engine braking through MG1 in B: 1600 W at -2480 rpm",
         [&] { s().gear = Gear::B; s().hybrid_mode = HybridMode::IdleDown; rolling(60); engine_at(1000); },
         -21.2f, 0, 6.2f, -21.2f},
    };
    for (const auto& c : cases) {
        fresh();
        c.setup();
        step();
        EXPECT_NEAR(s().mg2_torque, c.mg2, 1e-4) << c.name;
        EXPECT_NEAR(s().engine_torque, c.engine, 1e-4) << c.name;
        EXPECT_NEAR(s().mg1_torque, c.mg1, 1e-4) << c.name;
        EXPECT_NEAR(last.shown_mg2_torque, c.shown_mg2, 1e-4) << c.name;
    }
}

// A standing MG2 has no speed to divide the power by, so the step that moves the car off reuses
// the previous torque, held within 200 N m either way.
TEST_F(PowertrainSplit, MovingOffKeepsTheLastMg2TorqueWithinItsLimits) {
    struct Case {
        float before, after;
    };
    const Case cases[] = {{12.5f, 12.5f}, {321, 200}, {-321, -200}};
    for (const auto& c : cases) {
        fresh();
        s().mg2_torque = c.before;
        s().accel_pedal = 180;
        step();
        // Proves that the car did move during the step; with MG2 still at 0 the row would not
        // exercise moving off.
        ASSERT_NE(s().mg2_rpm, 0);
        EXPECT_EQ(s().mg2_torque, c.after) << c.before;
        EXPECT_EQ(last.shown_mg2_torque, c.after) << c.before;
    }
}

// -------------------------------------------------------------- engine control

TEST_F(PowertrainEngine, MG1CranksTheEngineIntoEngineDriveAfterFifteenSteps) {
    // EV mode must make no difference once a start is under way. With MG2 at 1800 rpm and the
    // engine still, MG1 begins at -5400 and gains 400 per step: -5400 + 14 x 400 = 200, then 600
    // on the fifteenth, which puts the engine at 1500.
    for (bool ev : {false, true}) {
        fresh();
        s().ev_mode = ev;
        s().hybrid_mode = HybridMode::EngineStart;
        rolling(50);
        s().accel_pedal = 40;  // a little more than the road load at 50 km/h
        step(14);
        EXPECT_EQ(s().hybrid_mode, HybridMode::EngineStart) << ev;
        EXPECT_EQ(s().mg1_rpm, 200) << ev;
        step();
        EXPECT_EQ(s().hybrid_mode, HybridMode::EngineDrive) << ev;
        EXPECT_EQ(s().mg1_rpm, 600) << ev;
        // The engine speed also depends on MG2, by 27 rpm per km/h, so the 5 rpm allowed here
        // covers a small drift of the car's speed.
        EXPECT_NEAR(s().engine_rpm, 1500, 5) << ev;
        EXPECT_NEAR(s().speed_kmh, 50, 0.5) << ev;
        EXPECT_NEAR(s().battery_current_a, 20 + s().power_demand_w / 201.6, 1e-3) << ev;
    }
}

// MG1 drops by 400 rpm per step, which takes about 100 off the engine, and the slowing MG2 takes a
// little more. From 1000 rpm the engine is therefore still within ten steps.
TEST_F(PowertrainEngine, BrakingDuringTheStartRunsTheEngineBackToElectricDrive) {
    s().hybrid_mode = HybridMode::EngineStart;
    rolling(50);
    engine_at(1000);
    s().brake_pedal = 20;
    float previous = s().engine_rpm;
    int steps = 0;
    // The bound of 30 ends the loop if the mode never leaves EngineStart; the checks after it then
    // fail instead of the test hanging.
    while (s().hybrid_mode == HybridMode::EngineStart && steps < 30) {
        step();
        ++steps;
        // The step that leaves EngineStart sets the engine to 0 directly, so the drop per step is
        // only checked while the start is still being undone.
        if (s().hybrid_mode == HybridMode::EngineStart) {
            EXPECT_LT(s().engine_rpm, previous - 99) << steps;
            EXPECT_FLOAT_EQ(s().engine_rpm, planetary_engine_rpm()) << steps;
        }
        previous = s().engine_rpm;
    }
    EXPECT_EQ(s().hybrid_mode, HybridMode::Electric);
    EXPECT_LE(steps, 10);
    EXPECT_EQ(s().engine_rpm, 0);
    // With the engine at 0 the gear relation leaves MG1 at minus three times MG2.
    EXPECT_FLOAT_EQ(s().mg1_rpm, -3 * s().mg2_rpm);
}

// Each row changes one or two conditions around the limits: a pedal above 100, a speed of 50 km/h
// or more, fuel in the tank, and in EV mode a cold engine with the pedal pressed. The warm EV row
// differs from the cold one only in temperature, 80 against 60.
TEST_F(PowertrainEngine, ElectricDriveStartsTheEngineByItsRules) {
    struct Case {
        const char* name;
        bool ev;
        float accel, speed, temp, fuel;
        HybridMode mode;
    };
    constexpr auto kStart = HybridMode::EngineStart, kElectric = HybridMode::Electric;
    const Case cases[] = {
        {"pedal beyond 100", false, 110, 20, 80, 20, kStart},
        {"50 km/h or more", false, 30, 55, 80, 20, kStart},
        {"gentle pedal at 20 km/h", false, 30, 20, 80, 20, kElectric},
        {"no fuel", false, 110, 20, 80, 0, kElectric},
        {"EV mode, cold engine", true, 30, 20, 60, 20, kStart},
        {"EV mode, warm engine", true, 30, 20, 80, 20, kElectric},
        {"EV mode, pedal released", true, 0, 20, 60, 20, kElectric},
    };
    for (const auto& c : cases) {
        fresh();
        s().ev_mode = c.ev;
        s().engine_temp_c = c.temp;
        s().fuel_litres = c.fuel;
        rolling(c.speed);
        s().accel_pedal = c.accel;
        step();
        EXPECT_EQ(s().hybrid_mode, c.mode) << c.name;
        // The step that chooses EngineStart only switches the mode; cranking begins with the next
        // one, so the engine is at 0 in both outcomes.
        EXPECT_EQ(s().engine_rpm, 0) << c.name;
    }
}

// A quarter of what MG1 adds or removes reaches the engine: 400 down takes 2000 to 1900, and 800
// up in B takes 1000 to 1200.
TEST_F(PowertrainEngine, IdleDownAt60WhileSlowing) {
    struct Case {
        Gear gear;
        float engine_before;
        double engine_after;
    };
    const Case cases[] = {
        {Gear::D, 1000, 1000},  // a fast car keeps the engine turning
        {Gear::D, 2000, 1900},  // above 1200 rpm MG1 lets it down by 400
        {Gear::B, 1000, 1200},  // engine braking: MG1 up by 800
    };
    for (const auto& c : cases) {
        fresh();
        s().gear = c.gear;
        s().hybrid_mode = HybridMode::IdleDown;
        rolling(60);
        engine_at(c.engine_before);
        step();
        EXPECT_LT(s().speed_kmh, 60) << gear_letter(c.gear) << c.engine_before;
        EXPECT_EQ(s().hybrid_mode, HybridMode::IdleDown) << gear_letter(c.gear) << c.engine_before;
        EXPECT_NEAR(s().engine_rpm, c.engine_after, 0.01) << gear_letter(c.gear) << c.engine_before;
        // The car slows during the step, so MG2 has changed too. This check fails if MG1 was not
        // moved along with it to keep the three speeds consistent.
        EXPECT_NEAR(s().engine_rpm, planetary_engine_rpm(), 0.01) << gear_letter(c.gear) << c.engine_before;
    }
}

// In N the engine loses 20 rpm per step, 60 in the three steps here. A charge of 25 % then engages
// P although the car is still rolling; at the charge it started with, N is kept.
TEST_F(PowertrainEngine, NeutralRunsTheEngineDownAndALowBatteryEngagesP) {
    s().gear = Gear::N;
    rolling(50);
    engine_at(1000);
    step(3);
    EXPECT_EQ(s().engine_rpm, 940);
    EXPECT_FLOAT_EQ(s().mg1_rpm, 4 * 940 - 3 * s().mg2_rpm);
    EXPECT_EQ(s().gear, Gear::N);

    charge(25);
    step();
    EXPECT_EQ(s().gear, Gear::P);
    EXPECT_TRUE(last.park_engaged);
    EXPECT_TRUE(s().gear_lamp_on[5]);
    ASSERT_NE(last.lines.begin(), last.lines.end());
    EXPECT_EQ(last.lines.end()[-1].line, 9);
    EXPECT_TRUE(last.lines.end()[-1].on);
    // Makes the check below meaningful: P must be seen to hold a real speed, not one that had
    // already fallen to 0.
    ASSERT_GT(s().speed_kmh, 40);

    const float speed = s().speed_kmh;
    step();
    EXPECT_EQ(s().speed_kmh, speed);  // P holds whatever speed it was engaged at
}

// MG2 stands still in P, so the engine turns at a quarter of MG1: 200 rpm more on MG1 is 50 more
// on the engine. The climb ends at 1150 and 4600 rpm after 23 steps, and once the charge reads 30
// % the speeds fall by the same amounts.
TEST_F(PowertrainEngine, ParkCranksAndThenChargesALowBattery) {
    s().gear = Gear::P;
    charge(20);
    for (int k = 1; k <= 23; ++k) {
        step();
        ASSERT_EQ(s().mg1_rpm, 200.0f * k) << k;
        ASSERT_EQ(s().engine_rpm, 50.0f * k) << k;
        EXPECT_TRUE(s().park_charging) << k;
        // MG1 draws current while it cranks, up to 600 engine rpm.
        const double drawn = k <= 12 ? s().mg1_rpm / 100 : -s().mg1_rpm / 100;
        // The current changes sign between steps 12 and 13: at 2400 rpm MG1 draws 24 A, at 2600
        // rpm it returns 26 A to the battery.
        EXPECT_NEAR(s().battery_current_a, drawn, 1e-4) << k;
    }
    step(5);
    EXPECT_EQ(s().engine_rpm, 1150);
    EXPECT_EQ(s().mg1_rpm, 4600);

    charge(30);
    step();
    EXPECT_EQ(s().mg1_rpm, 4400);
    EXPECT_EQ(s().engine_rpm, 1100);
    EXPECT_FALSE(s().park_charging);
}

// Starting just below and exactly at the limit shows that the speed is clamped, not merely no
// longer accelerated. The speed stays positive in R; the direction shows in MG2, -36 x 45 = -1620
// rpm.
TEST_F(PowertrainEngine, ReverseIsCappedAt45) {
    for (float speed : {44.8f, 45.0f}) {
        fresh();
        s().gear = Gear::R;
        rolling(speed);
        s().accel_pedal = 180;
        step();
        EXPECT_EQ(s().speed_kmh, 45) << speed;
        EXPECT_EQ(s().mg2_rpm, -1620) << speed;
    }
}

// ------------------------------------------------------------- energy accounts

TEST_F(PowertrainAccounts, TheBatteryVoltageAndChargeFollowTheCurrent) {
    // The expected voltages fit 201.6 V less 0.3 V per ampere: 100 A gives 171.6 V, and charging
    // at 112.5 A raises it to 235.35 V. Energy uses that voltage, 100 x 171.6 x 0.1 / 3600 =
    // 0.47667 Wh. The last two rows would pass 4400 and 0 Wh and are held there.
    struct Case {
        const char* name;
        std::function<void()> setup;
        float wh_before;
        double current_a, voltage_v, wh_after;
    };
    const Case cases[] = {
        {"100 A", [&] { rolling(100); s().accel_pedal = pedal_for(100 * 201.6); }, 500, 100, 171.6, 500 - 0.47667},
        {"regeneration limit", [&] { s().gear = Gear::B; rolling(150); }, 500, -59.5238, 219.457, 500 + 0.36286},
        {"air conditioning in P: 0.0583 Wh directly, 0.0574 Wh through the current",
         [&] { s().gear = Gear::P; charge(50); s().ac_on = true; }, 500, 10.4167, 198.475,
         500 - 0.05833 - 0.05743},
        {"full at 4400 Wh", [&] { s().gear = Gear::N; charge(90); rolling(50); s().brake_pedal = 90; }, 4399.99f,
         -112.5, 235.35, 4400},
        {"empty at 0 Wh", [&] { rolling(100); s().accel_pedal = pedal_for(100 * 201.6); }, 0.1f, 100, 171.6, 0},
    };
    for (const auto& c : cases) {
        fresh();
        c.setup();
        // Changes the stored energy alone, after the setup. The percentage keeps the row's value,
        // though 500 Wh is only about 11 %, so the low-charge rules do not interfere.
        s().battery_wh = c.wh_before;
        step();
        EXPECT_NEAR(s().battery_current_a, c.current_a, 1e-3) << c.name;
        EXPECT_NEAR(s().battery_voltage_v, c.voltage_v, 1e-3) << c.name;
        EXPECT_NEAR(s().battery_wh, c.wh_after, 2e-4) << c.name;
    }
}

// Kept on purpose: the step decides on the percentage the panel scan's
// dashboard phase last worked out and never refreshes it; the traces of the
// trainer have always had the engine start a scan late.
TEST_F(PowertrainAccounts, TheStepDecidesOnTheChargeTheDashboardLastShowed) {
    s().gear = Gear::P;
    s().battery_wh = 20 * 44;  // 20 %, while the dashboard still shows 60
    step();
    EXPECT_EQ(s().battery_percent, 60);
    // The stored energy is already at 20 %, but the step sees 60 % and leaves the engine alone.
    EXPECT_EQ(s().mg1_rpm, 0);
    charge(20);
    step();
    EXPECT_EQ(s().mg1_rpm, 200);  // now MG1 cranks the engine to charge
}

// 20 % itself already stops the compressor, while 21 % lets it run. Running, it takes 2100 W at
// 201.6 V, which is 10.42 A.
TEST_F(PowertrainAccounts, TheAirConditioningRunsAbove20Percent) {
    struct Case {
        float percent;
        bool on_before;
        bool on_after;
        double current_a;
    };
    const Case cases[] = {
        {50, true, true, 2100 / 201.6},
        {21, true, true, 2100 / 201.6},
        {20, true, false, 0},
        {50, false, false, 0},
    };
    for (const auto& c : cases) {
        fresh();
        s().gear = Gear::P;
        s().fuel_litres = 0;  // no engine charging at low charge
        charge(c.percent);
        // A stale value that no row expects, so the step must work out the current again,
        // including the 0 when the compressor is off.
        s().ac_current_a = 10;
        s().ac_on = c.on_before;
        step();
        EXPECT_EQ(s().ac_on, c.on_after) << c.percent;
        EXPECT_NEAR(s().ac_current_a, c.current_a, 1e-5) << c.percent;
        // With the car in P and no fuel to charge with, the compressor is the battery's only load,
        // so the two currents must agree.
        EXPECT_NEAR(s().battery_current_a, c.current_a, 1e-5) << c.percent;
    }
}

// The compressor's energy is taken twice, from the charge directly and again
// through the battery current, as the traces of the trainer have always had it.
TEST_F(PowertrainAccounts, TheAirConditioningIsChargedTwice) {
    s().gear = Gear::P;
    s().fuel_litres = 0;
    charge(50);
    s().ac_on = true;
    const float before = s().battery_wh;
    step();
    const double direct_wh = 0.1 * 2100 / 3600;
    // This share uses the voltage under load, about 198.5 V instead of 201.6, so it comes to
    // 0.0574 Wh against 0.0583 taken directly.
    const double through_current_wh = 0.1 * s().battery_current_a * s().battery_voltage_v / 3600;
    EXPECT_NEAR(s().battery_current_a, 2100 / 201.6, 1e-4);
    EXPECT_NEAR(before - s().battery_wh, direct_wh + through_current_wh, 2e-4);
}

// The report marks the moment of switching off, not the state of being off. After the second step
// the compressor is already off at 20 %, so nothing is reported again.
TEST_F(PowertrainAccounts, OnlyALowChargeStopsTheAirConditioning) {
    for (float percent : {20.0f, 21.0f}) {
        fresh();
        s().gear = Gear::P;
        s().fuel_litres = 0;
        charge(percent);
        s().ac_on = true;
        step();
        EXPECT_EQ(last.compressor_stopped, percent <= 20) << percent;
        step();
        EXPECT_FALSE(last.compressor_stopped) << "told once, " << percent;
    }
}

// The step takes 42 x 201.6 x 0.1 = 847 J, or 0.000042 litres. With 0.000001 left the tank is held
// at 0 and the engine still finishes that step at 1050 rpm; only a step that begins with an empty
// tank stops it.
TEST_F(PowertrainAccounts, EngineWorkBurnsFuelAndAnEmptyTankStopsTheEngine) {
    struct Case {
        float fuel_before;
        double fuel_after, engine_after;
    };
    // Charging in P: the engine at 1050 rpm supplies MG1's 42 A at 201.6 V,
    // one litre per 20 MJ.
    const Case cases[] = {
        {0.5f, 0.5 - 42 * 201.6 * 0.1 / 20e6, 1050},
        {1e-6f, 0, 1050},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        fresh();
        s().gear = Gear::P;
        charge(20);
        engine_at(1000);
        // Puts the car in the middle of charging, so the step continues from 1000 rpm to 1050.
        s().park_charging = true;
        s().fuel_litres = c.fuel_before;
        step();
        EXPECT_NEAR(s().fuel_litres, c.fuel_after, 1e-7) << c.fuel_before;
        EXPECT_EQ(s().engine_rpm, c.engine_after) << c.fuel_before;
        EXPECT_FLOAT_EQ(s().mg1_rpm, 4 * s().engine_rpm) << c.fuel_before;
    }
}

// Both limits are strict: exactly 300 Wh and exactly one litre give no warning. The last row shows
// that the two warnings are independent.
TEST_F(PowertrainAccounts, TheLowStoreWarningsBlinkBelow300WhAndBelowOneLitre) {
    struct Case {
        float wh, litres;
        bool battery, fuel;
    };
    const Case cases[] = {{299, 0.5f, true, true}, {300, 1, false, false}, {300, 0.99f, false, true}};
    for (const auto& c : cases) {
        fresh();
        s().gear = Gear::P;
        s().battery_wh = c.wh;
        s().fuel_litres = c.litres;
        step();
        EXPECT_EQ(last.battery_warning_blinks, c.battery) << c.wh << " " << c.litres;
        EXPECT_EQ(last.fuel_warning_blinks, c.fuel) << c.wh << " " << c.litres;
    }
}

TEST_F(PowertrainAccounts, FlowLampsFollowTheBatteryCurrent) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        bool line11, line12, line13, line14;
    };
    // The rows run without fresh(), so this sets again what an earlier row may have changed:
    // compressor, gear, mode, charge, speed and pedals.
    auto driving = [&](Gear gear, float accel) {
        s().ac_on = false;
        s().gear = gear;
        s().hybrid_mode = HybridMode::Electric;
        charge(60);
        rolling(30);
        s().brake_pedal = 0;
        s().accel_pedal = accel;
    };
    const Case cases[] = {
        {"machines still, air conditioning on",
         [&] { s().gear = Gear::P; charge(50); s().ac_on = true; },
         false, false, false, true},
        {"discharging", [&] { driving(Gear::D, 180); }, false, true, false, true},
        {"regenerating", [&] { driving(Gear::D, 0); s().brake_pedal = 90; }, true, false, true, false},
        {"0.3 A", [&] { driving(Gear::D, pedal_for(0.3 * 201.6)); }, false, false, false, true},
        {"0.05 A: line 14 keeps its state", [&] { driving(Gear::D, pedal_for(0.05 * 201.6)); },
         false, false, false, true},
        {"exactly 0 A: coasting on a full battery", [&] { driving(Gear::D, 0); charge(96); },
         false, false, false, false},
        {"reversing", [&] { driving(Gear::R, 180); }, false, true, false, true},
    };
    // What the panel's lines 11..14 were last told, which every write must change.
    std::array<bool, 16> lit{};
    for (const auto& c : cases) {
        c.setup();
        step();
        for (const LineWrite& w : last.lines) {
            // A line may be written only when its state changes, so a write repeating the last
            // known value is an error even though the lamp would look right.
            EXPECT_NE(lit[static_cast<size_t>(w.line)], w.on) << c.name << " line " << w.line;
            lit[static_cast<size_t>(w.line)] = w.on;
        }
        EXPECT_EQ(lit[11], c.line11) << c.name;
        EXPECT_EQ(lit[12], c.line12) << c.name;
        EXPECT_EQ(lit[13], c.line13) << c.name;
        EXPECT_EQ(lit[14], c.line14) << c.name;
        EXPECT_EQ(s().lamp_state_a[1], c.line11) << c.name;
        EXPECT_EQ(s().lamp_state_a[2], c.line12) << c.name;
        EXPECT_EQ(s().lamp_state_b[1], c.line13) << c.name;
        EXPECT_EQ(s().lamp_state_b[0], c.line14) << c.name;
    }
}

// --------------------------------------------------------------- analog outputs

TEST_F(PowertrainOutputs, TheChosenVariablesAreScaledAroundTheZeroLevel) {
    using V = AnalogVariable;
    // The first variable drives output 1 and the second output 0. An empty name means the step
    // leaves that caption unset.
    struct Case {
        const char* name;
        AnalogVariable var1, var2;
        std::function<void()> setup;
        double ao1, ao0;
        // The variables Valores' captions name; Zero for the heading alone.
        std::optional<AnalogVariable> name1, name2;
    };
    const auto kept = std::nullopt;
    // Both machine speeds use 4000 rpm per volt: -5400 rpm gives 2.5 - 1.35 = 1.15 V and 1800 rpm
    // gives 2.95 V. That row empties the battery so that the gear phase is skipped and the speeds
    // stay exact. An unknown number leaves output 1 at its previous 3.3 V but sets output 0 to 0
    // V.
    const Case cases[] = {
        {"none", V::Zero, V::Zero, [] {}, 2.5, 2.5, V::Zero, V::Zero},
        {"-200 A clamps to 0 V", V::BatteryCurrent, V::Zero,
         [&] { s().gear = Gear::N; rolling(50); s().brake_pedal = 160; }, 0, 2.5, V::BatteryCurrent, V::Zero},
        {"190 km/h", V::Zero, V::SpeedKmh, [&] { rolling(190); s().accel_pedal = 180; }, 2.5, 2.975, V::Zero,
         V::SpeedKmh},
        {"MG1 at -5400 rpm, MG2 at 1800 rpm", V::Mg1Rpm, V::Mg2Rpm, [&] { rolling(50); s().battery_wh = 0; }, 1.15,
         2.95, V::Mg1Rpm, V::Mg2Rpm},
        {"a steep gradient clamps to 5 V", V::Slope, V::AccelPedal, [&] { s().slope = 0.3f; s().accel_pedal = 90; },
         5, 3.75, V::Slope, V::AccelPedal},
        {"unknown numbers", static_cast<V>(11), static_cast<V>(-1), [&] { s().analog_out1_volts = 3.3f; }, 3.3, 0,
         kept, kept},
    };
    for (const auto& c : cases) {
        fresh();
        s().analog_out1_var = c.var1;
        s().analog_out2_var = c.var2;
        c.setup();
        step();
        EXPECT_NEAR(s().analog_out1_volts, c.ao1, 1e-5) << c.name;
        EXPECT_NEAR(last.analog_out1_volts, c.ao1, 1e-5) << c.name;
        EXPECT_NEAR(last.analog_out0_volts, c.ao0, 1e-5) << c.name;
        const std::optional<AnalogVariable> expected[] = {c.name1, c.name2};
        for (size_t i = 0; i < 2; ++i) {
            const AnalogCaption& caption = last.analog_captions[i];
            // The variable of a caption is compared only when it is set, so the loop moves on
            // after confirming that it should be unset.
            ASSERT_EQ(caption.set, expected[i].has_value()) << c.name << " " << i;
            if (!caption.set) continue;
            EXPECT_EQ(caption.variable, *expected[i]) << c.name << " " << i;
        }
    }
}

// ------------------------------------------------------------------ invariants

TEST_F(PowertrainDrive, InvariantsHoldThroughADrive) {
    // One stretch of the drive with constant controls. The legs follow one another without a
    // reset, so each gear is engaged at whatever speed and charge the leg before it left.
    struct Leg {
        Gear gear;
        int steps;
        float accel, brake, slope;
        bool ac;
    };
    const Leg legs[] = {
        {Gear::D, 150, 180, 0, 0, false},  {Gear::D, 100, 40, 0, 0.05f, true},
        {Gear::D, 150, 0, 0, -0.12f, true}, {Gear::B, 100, 0, 0, -0.05f, false},
        {Gear::B, 80, 0, 120, 0, false},    {Gear::R, 80, 150, 0, 0.05f, false},
        {Gear::N, 30, 0, 0, -0.1f, false},  {Gear::N, 40, 0, 60, 0, false},
        {Gear::P, 60, 0, 0, 0, true},       {Gear::D, 60, 120, 0, 0, false},
    };
    charge(24);
    int n = 0;
    for (const auto& leg : legs) {
        LineWrites lines;
        engage_gear(s(), leg.gear, lines);
        s().slope = leg.slope;
        s().ac_on = leg.ac;
        for (int i = 0; i < leg.steps; ++i, ++n) {
            // Set again before every step, because a step may release the accelerator or the brake
            // may have altered it, and the leg is meant to hold its pedals.
            s().accel_pedal = leg.accel;
            s().brake_pedal = leg.brake;
            step();
            // 4400 Wh is 100 %, so 44 Wh is one percent. The step never refreshes the percentage
            // itself; without this line the whole drive would be decided on the 24 % it began
            // with.
            s().battery_percent = s().battery_wh / 44;  // as the dashboard refresh does
            const auto violation = check_invariants(s(), last.gear_phase_ran);
            // GoogleTest evaluates the streamed text only on failure, so the violation is
            // dereferenced only when there is one. The step number counts across the legs.
            ASSERT_FALSE(violation) << "step " << n << ": " << violation->field << " " << invariant_values_text(*violation);
        }
    }
    // Guards against an empty success: a car that never moved could satisfy the invariants too.
    EXPECT_GT(s().distance_m, 0);
}

}  // namespace
}  // namespace velorin
