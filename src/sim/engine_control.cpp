// Per-gear speed, machine speeds and engine control of the powertrain step.
// The planetary gear ties the machines: engine = (3 x MG2 + MG1) / 4 (rpm).

#include <string>

#include "sim/checked_math.h"
#include "sim/gear_change.h"
#include "sim/powertrain_internal.h"

namespace velorin::powertrain {

namespace {

// Widens a float field so that the sums are worked out in double and rounded once, when assign
// stores them.
double d(float field) { return field; }

// MG1 is the control input; the engine follows through the planetary gear.
void spin_mg1(CarState& s, double rpm) {
    // MG1 must be stored first, because the engine speed is derived from its new value. MG2 stays
    // fixed, so 200 rpm on MG1 moves the engine by 50.
    assign(s.mg1_rpm, d(s.mg1_rpm) + rpm);
    assign(s.engine_rpm, (3 * d(s.mg2_rpm) + s.mg1_rpm) / 4);
}

// With the engine at 0 the gear relation leaves MG1 = -3 x MG2: at 50 km/h MG2 turns at 1800 rpm
// and MG1 at -5400.
void stop_engine(CarState& s) {
    s.engine_rpm = 0;
    assign(s.mg1_rpm, -3 * d(s.mg2_rpm));
}

// MG1 as generator: the engine supplies what MG1 turns into current.
void mg1_generates(CarState& s, StepValues& w, double current) {
    // A positive current is generation: 20 A at 200 V gives MG1 -4000 W and the engine +4000 W,
    // which fuel_use then charges to the tank. A negative current makes the engine power negative,
    // and no fuel is burnt.
    assign(s.mg1_current_a, current);
    assign(w.mg1_power_w, -d(s.mg1_current_a) * s.battery_voltage_v);
    assign(w.engine_power_w, -w.mg1_power_w);
}

void electric_drive(CarState& s, const DriverInputs& in, StepValues& w) {
    // A low battery starts the engine to charge it.
    if (s.battery_percent < 25 && s.mg1_rpm <= 4000 && s.fuel_litres > 0) {
        spin_mg1(s, 200);
        assign(s.mg1_current_a, -d(s.mg1_rpm) / 200);
        assign(w.mg1_power_w, -d(s.mg1_current_a) * s.battery_voltage_v);
    }
    // Charging begins below 25 % and ends at 30 %; in between neither block acts on the charge
    // level, so the engine does not hunt around one threshold.
    if ((s.battery_percent >= 30 && s.speed_kmh < 50 && s.engine_rpm > 0) ||
        (s.fuel_litres <= 0 && s.engine_rpm > 0)) {
        if (s.mg1_rpm > 400)
            assign(s.mg1_rpm, d(s.mg1_rpm) - 200);
        else
            s.mg1_rpm = 0;
        assign(s.engine_rpm, (3 * d(s.mg2_rpm) + s.mg1_rpm) / 4);
    }
    if (s.mg1_rpm > 0) {
        mg1_generates(s, w, d(s.mg1_rpm) / 100);
    } else {
        // On a steep downhill the power split's MG1 charge stands.
        if (in.slope > -0.11) {
            s.mg1_current_a = 0;
            w.mg1_power_w = 0;
        }
        w.engine_power_w = 0;
    }
    // MG2 has just been given the new speed, so a standing engine needs MG1 moved along with it.
    if (s.engine_rpm == 0) assign(s.mg1_rpm, -3 * d(s.mg2_rpm));

    const bool normal_start = s.fuel_litres > 0 && !in.ev_mode &&
                              ((s.mg2_rpm >= 3000 && w.speed_change_kmh > 0.1 && in.accel_pedal > 0) ||
                               in.accel_pedal > 100 || s.speed_kmh >= 50);
    if (normal_start) s.hybrid_mode = HybridMode::EngineStart;
    // Fuel is not tested here; engine_start itself falls back to Electric when the tank is empty.
    const bool ev_start = in.ev_mode && w.speed_change_kmh > 0.01 && in.accel_pedal > 0 &&
                          (s.engine_temp_c < 70 || s.mg2_rpm > 3750 || in.accel_pedal > 100 || s.speed_kmh >= 50);
    if (ev_start) s.hybrid_mode = HybridMode::EngineStart;

    // Generated current lowers what the battery delivers, so 20 A from MG1 takes 20 A off. From 95
    // % on MG1's current is left out of the battery's account.
    if (s.battery_percent < 95) assign(s.battery_current_a, d(s.battery_current_a) - s.mg1_current_a);
}

// The battery current stays the power split's: MG1's 20 A plus MG2.
void engine_start(CarState& s, const DriverInputs& in) {
    if (s.fuel_litres == 0) {
        s.hybrid_mode = HybridMode::Electric;
        return;
    }
    // The brake override has already taken its 400 rpm off MG1.
    if (in.brake_pedal == 0)
        spin_mg1(s, 400);
    else
        assign(s.engine_rpm, (3 * d(s.mg2_rpm) + s.mg1_rpm) / 4);
    // On a standing car each step adds 100 rpm to the engine, so 1500 takes 15 steps from rest. In
    // EV mode MG1 passing 200 rpm is enough, which the first step of 400 already does.
    if (s.engine_rpm >= 1500 && !in.ev_mode) s.hybrid_mode = HybridMode::EngineDrive;
    if (s.mg1_rpm > 200 && in.ev_mode) s.hybrid_mode = HybridMode::EngineDrive;
    // Reached when braking has pulled MG1 down far enough: the start is abandoned and a negative
    // engine speed is brought back to 0.
    if (s.engine_rpm <= 0) {
        s.hybrid_mode = HybridMode::Electric;
        stop_engine(s);
    }
}

void engine_drive(CarState& s, const DriverInputs& in, StepValues& w) {
    // A first-order approach to the power split's target.
    assign(s.engine_rpm, (4 * d(s.engine_rpm) + w.engine_target_rpm) / 5);
    assign(s.mg1_rpm, 4 * d(s.engine_rpm) - 3 * d(s.mg2_rpm));
    // Except when coasting in D, MG1 is kept at 200 rpm or more and the engine is raised to match:
    // with MG2 at 1800 it turns at 1400.
    if (!(in.gear == Gear::D && in.accel_pedal == 0) && s.mg1_rpm < 200) {
        s.mg1_rpm = 200;
        assign(s.engine_rpm, (3 * d(s.mg2_rpm) + 200) / 4);
    }
    if ((s.engine_rpm < 1050 && s.battery_percent > 30) || (in.accel_pedal < 25 && !in.ev_mode && s.engine_rpm < 900) ||
        (in.accel_pedal < 25 && in.ev_mode && s.engine_rpm < 1200) || s.fuel_litres == 0)
        s.hybrid_mode = HybridMode::IdleDown;
}

void engine_idle_down(CarState& s, const DriverInputs& in, StepValues& w) {
    // At 50 km/h or more with the pedal at 40 or less, the mode stays IdleDown although the engine
    // stands.
    if (s.engine_rpm <= 0) {
        if (s.speed_kmh < 50) s.hybrid_mode = HybridMode::Electric;
        if (in.accel_pedal > 40) s.hybrid_mode = HybridMode::Electric;
        stop_engine(s);
    } else if (w.speed_change_kmh < 0) {
        // A fast car keeps the engine at its speed while slowing down.
        if ((s.mg2_rpm >= 1500 && s.engine_rpm >= 1000 && s.fuel_litres > 0) || s.speed_kmh >= 50)
            assign(s.mg1_rpm, 4 * d(s.engine_rpm) - 3 * d(s.mg2_rpm));
        else
            spin_mg1(s, -400);
        if (in.gear == Gear::D && in.accel_pedal == 0 && s.engine_rpm > 1200 && s.speed_kmh > 50) spin_mg1(s, -400);
        // Engine braking in B.
        if (in.gear == Gear::B && in.accel_pedal == 0 && s.mg1_rpm < 200 && s.speed_kmh > 50) spin_mg1(s, 800);
        // The spins above can take the engine through zero within this step, so the stop is tested
        // again.
        if (s.engine_rpm <= 0) {
            if (s.speed_kmh < 50) s.hybrid_mode = HybridMode::Electric;
            stop_engine(s);
        }
    } else {
        // Between 50 and 55 km/h neither line applies and the mode holds, which keeps it from
        // flipping back and forth near 50.
        if (s.speed_kmh < 50) s.hybrid_mode = HybridMode::Electric;
        if (s.speed_kmh > 55 && in.accel_pedal > 10) s.hybrid_mode = HybridMode::EngineStart;
    }
}

void drive_gear(CarState& s, const DriverInputs& in, StepValues& w) {
    assign(s.speed_kmh, d(s.speed_kmh) + w.speed_change_kmh);
    if (s.speed_kmh > 190) s.speed_kmh = 190;
    if (s.speed_kmh <= 0) s.speed_kmh = 0;
    assign(s.mg2_rpm, 36 * d(s.speed_kmh));
    if (s.engine_rpm < 0) s.engine_rpm = 0;

    // One else-if chain, so a handler that changes the mode does not start the next handler until
    // a later step.
    if (s.hybrid_mode == HybridMode::Electric)
        electric_drive(s, in, w);
    else if (s.hybrid_mode == HybridMode::EngineStart)
        engine_start(s, in);
    else if (s.hybrid_mode == HybridMode::EngineDrive)
        engine_drive(s, in, w);
    else if (s.hybrid_mode == HybridMode::IdleDown)
        engine_idle_down(s, in, w);
}

void neutral_gear(CarState& s, StepValues& w) {
    s.mg1_current_a = 0;
    assign(s.speed_kmh, d(s.speed_kmh) + w.speed_change_kmh);
    if (s.speed_kmh < 0) s.speed_kmh = 0;
    // speed_kmh carries no sign here; the sign of MG2 is what tells whether the car rolls forwards
    // or backwards.
    if (s.mg2_rpm >= 0) {
        assign(s.mg2_rpm, 36 * d(s.speed_kmh));
        if (s.engine_rpm > 0) {
            assign(s.engine_rpm, d(s.engine_rpm) - 20);
            if (s.engine_rpm < 0) s.engine_rpm = 0;
            assign(s.mg1_rpm, 4 * d(s.engine_rpm) - 3 * d(s.mg2_rpm));
        } else {
            stop_engine(s);
        }
    } else {
        // Rolling on backwards, as the car came out of R.
        assign(s.mg2_rpm, -36 * d(s.speed_kmh));
        assign(s.mg1_rpm, -3 * d(s.mg2_rpm));
    }
    if (s.speed_kmh == 0) {
        s.mg2_rpm = 0;
        s.mg1_rpm = 0;
        s.engine_rpm = 0;
    }
    if (s.engine_rpm <= 0) stop_engine(s);
    // P is where a standing car charges a low battery; the change does not
    // wait for the car to stop.
    if (s.battery_percent <= 25) {
        // The inputs are const, so this step still finishes as N; only the lamp and the
        // park_engaged output announce the change.
        light_gear_lamp(w.lines, Gear::P, w.out.lines);
        w.out.park_engaged = true;
    }
}

void park_gear(CarState& s, StepValues& w) {
    if (s.battery_percent < 25 && s.engine_rpm <= 1100 && s.fuel_litres > 0) {
        spin_mg1(s, 200);
        // This flag keeps the engine charging between 25 % and 30 %. Once it is cleared, the block
        // below runs the engine down on every step until the battery is under 25 % again.
        s.park_charging = true;
    }
    if ((s.battery_percent >= 30 && s.engine_rpm > 0) || !s.park_charging ||
        (s.fuel_litres <= 0 && s.engine_rpm > 0)) {
        assign(s.mg1_rpm, d(s.mg1_rpm) - 200);
        if (s.mg1_rpm < 0) s.mg1_rpm = 0;
        assign(s.engine_rpm, (3 * d(s.mg2_rpm) + s.mg1_rpm) / 4);
        s.park_charging = false;
    }
    // The 26 % test makes a run-down after charging count as generation even below 600 rpm, where
    // a cranking engine would draw current.
    if (s.engine_rpm > 600 || s.battery_percent >= 26) {
        mg1_generates(s, w, d(s.mg1_rpm) / 100);
    } else {
        // Still cranking: MG1 draws current.
        assign(s.mg1_current_a, -d(s.mg1_rpm) / 100);
        assign(w.mg1_power_w, -d(s.mg1_current_a) * s.battery_voltage_v);
    }
    if (s.battery_percent < 95) assign(s.battery_current_a, d(s.battery_current_a) - s.mg1_current_a);
}

void reverse_gear(CarState& s, const DriverInputs& in, StepValues& w) {
    assign(s.speed_kmh, d(s.speed_kmh) + w.speed_change_kmh);
    if (s.speed_kmh < 0) s.speed_kmh = 0;
    if (s.speed_kmh > 45) s.speed_kmh = 45;
    assign(s.mg2_rpm, -36 * d(s.speed_kmh));
    if (s.engine_rpm == 0) assign(s.mg1_rpm, -3 * d(s.mg2_rpm));

    if (s.engine_rpm <= 1100 && s.fuel_litres > 0 &&
        (s.battery_percent <= 25 || (in.accel_pedal > 90 && in.slope >= 0.02) || in.accel_pedal > 135))
        spin_mg1(s, 200);
    // This cannot meet the start above in one step, since their battery, pedal and fuel conditions
    // exclude each other.
    if ((s.battery_percent >= 30 && s.engine_rpm > 0 && in.accel_pedal < 85) ||
        (s.battery_percent >= 26 && s.engine_rpm > 0 && in.accel_pedal < 20) || s.fuel_litres <= 0)
        spin_mg1(s, -300);
    // A run-down step takes 75 rpm off the engine and may overshoot: 50 becomes -25, then 0, and
    // MG1 is derived again to match.
    if (s.engine_rpm < 0) s.engine_rpm = 0;
    assign(s.mg1_rpm, 4 * d(s.engine_rpm) - 3 * d(s.mg2_rpm));

    // Above 500 rpm MG1 at 2000 rpm gives 40 A; below that, a car gaining speed has MG1 draw 20 A
    // to crank.
    if (s.engine_rpm > 0) {
        if (s.engine_rpm > 500)
            assign(s.mg1_current_a, d(s.mg1_rpm) / 50);
        else if (w.speed_change_kmh > 0)
            s.mg1_current_a = -20;
        mg1_generates(s, w, s.mg1_current_a);
    }
    if (s.engine_rpm == 0) {
        s.mg1_current_a = 0;
        w.mg1_power_w = 0;
        w.engine_power_w = 0;
    }
    if (s.battery_percent < 95) assign(s.battery_current_a, d(s.battery_current_a) - s.mg1_current_a);
}

}  // namespace

// Needs speed_change_kmh from speed_update, which the gears add to the speed and the engine modes
// test.
void machine_speeds_and_engine_control(CarState& s, const DriverInputs& in, StepValues& w) {
    // An empty battery freezes the vehicle: speed, machines and mode stay.
    w.out.gear_phase_ran = s.battery_wh > 0;
    if (!w.out.gear_phase_ran) return;
    const Gear gear = in.gear;
    if (gear == Gear::D || gear == Gear::B)
        drive_gear(s, in, w);
    else if (gear == Gear::N)
        neutral_gear(s, w);
    else if (gear == Gear::P)
        park_gear(s, w);
    else if (gear == Gear::R)
        reverse_gear(s, in, w);
}

void engine_stop_normalisation(CarState& s) {
    // warning_shapes, for one, sets the engine to 0 without touching MG1; this restores the gear
    // relation.
    if (s.engine_rpm <= 0) stop_engine(s);
}

}  // namespace velorin::powertrain
