// The power split of the powertrain step and its torque and power figures.

#include <cmath>
#include <string>

#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"
#include "sim/rounding.h"

namespace velorin::powertrain {

using namespace vehicle;

namespace {

double one_decimal(double x) { return round_half_even(x * 10) / 10; }

void mg2_power_limit(CarState& s, StepValues& w) {
    assign(w.mg2_omega, std::fabs(static_cast<double>(s.mg2_rpm)) * rpm_to_rad_s);
    assign(w.engine_omega, s.engine_rpm * rpm_to_rad_s);
    assign(w.mg1_omega, s.mg1_rpm * rpm_to_rad_s);
    assign(w.mg2_power_limit_w, 207 * w.mg2_omega);
    // A standing MG2 still gets a little power to move off.
    if (w.mg2_power_limit_w == 0) w.mg2_power_limit_w = 414;
    if (w.mg2_power_limit_w > 25200) w.mg2_power_limit_w = 25200;
    w.friction_brake_w = 0;
}

// Only the brake acts on a released drive train, through MG2.
void split_neutral(CarState& s, StepValues& w) {
    assign(s.power_demand_w, -25200 * w.brake_effective / 100);
    w.mg2_power_w = s.power_demand_w;
    if (s.battery_percent < 95) assign(s.battery_current_a, w.mg2_power_w / battery_nominal_v);
    w.engine_power_w = 0;
    w.mg1_power_w = 0;
}

// MG2 alone drives backwards.
void split_reverse(CarState& s, StepValues& w) {
    // A released accelerator brakes gently.
    if (s.drive_demand == 0) assign(s.drive_demand, -static_cast<double>(s.speed_kmh) / 1500);
    assign(s.power_demand_w, s.drive_demand * 25200.0);
    if (s.power_demand_w > w.mg2_power_limit_w) assign(s.power_demand_w, w.mg2_power_limit_w);
    w.mg2_power_w = s.power_demand_w;
    if (s.mg2_rpm != 0) {
        if (auto q = divide(w.mg2_power_w, w.mg2_omega)) assign(s.mg2_torque, *q);
    } else {
        s.mg2_torque = 0;
    }
    if (s.mg2_torque < -207 || s.mg2_torque > 207) {
        s.mg2_torque = s.mg2_torque < 0 ? -207 : 207;
        assign(w.mg2_power_w, w.mg2_omega * s.mg2_torque);
    }
    assign(s.battery_current_a, w.mg2_power_w / battery_nominal_v);
    if (s.battery_percent >= 95) s.battery_current_a = 0;
    w.engine_power_w = 0;
    w.mg1_power_w = 0;
}

void split_park(CarState& s, StepValues& w) {
    s.power_demand_w = 0;
    w.mg1_power_w = 0;
}

// MG1 cranks the engine while MG2 drives.
void split_engine_start(CarState& s, StepValues& w) {
    s.mg1_current_a = 20;
    assign(w.mg1_power_w, s.mg1_current_a * battery_nominal_v);
    w.mg2_power_w = s.power_demand_w;
    if (auto q = divide(w.mg2_power_w, w.mg2_omega)) w.torque_ratio = *q;
    if (w.torque_ratio > 200) assign(w.mg2_power_w, 200 * w.mg2_omega);
    if (w.mg2_power_w > 30000) w.mg2_power_w = 30000;
    assign(s.battery_current_a, s.mg1_current_a + w.mg2_power_w / battery_nominal_v);
}

// The engine delivers the demand and charges the battery through MG1.
void split_engine_drive(CarState& s, StepValues& w) {
    if (s.battery_percent < 98) {
        if (s.mg1_rpm > 0)
            assign(w.mg1_power_w, -static_cast<double>(s.mg1_rpm) * (100.0 - s.battery_percent) / 10);
        else
            w.mg1_power_w = 0;
    }
    assign(w.engine_power_w, s.power_demand_w - w.mg1_power_w);

    if (w.engine_power_w > 72700) {
        assign(w.mg2_power_w, w.engine_power_w - 72700);
        w.engine_power_w = 72700;
    } else if (s.power_demand_w > 0) {
        // MG2's tenth is taken of the reduced engine power.
        assign(w.engine_power_w, 0.9 * w.engine_power_w);
        assign(w.mg2_power_w, 0.1 * w.engine_power_w);
    } else {
        w.engine_power_w = 0;
        w.mg2_power_w = s.power_demand_w;
        if (w.mg2_power_w < -10000) w.mg2_power_w = -10000;
    }
    if (w.mg2_power_w > 0 && s.battery_percent < 30)
        assign(w.mg1_power_w, 0.1 * (30.0 - s.battery_percent) * (-w.mg2_power_w));

    // One ratio serves both limits: with the engine stopped its division
    // fails and the engine limit is tested against MG2's ratio.
    if (auto q = divide(w.mg2_power_w, w.mg2_omega)) w.torque_ratio = *q;
    if (w.torque_ratio > 200) assign(w.mg2_power_w, 200 * w.mg2_omega);
    if (auto q = divide(w.engine_power_w, w.engine_omega)) w.torque_ratio = *q;
    if (w.torque_ratio > 145) assign(w.engine_power_w, 145 * w.engine_omega);

    assign(w.engine_target_rpm, (std::sqrt(0.67 * w.engine_power_w + 5184) - 72) * 28.496);
    if (s.battery_percent < 100)
        assign(s.battery_current_a, (w.mg2_power_w + w.mg1_power_w) / battery_nominal_v);
}

// MG2 alone; the engine helps only beyond the MG2 limit.
void split_electric(CarState& s, const DriverInputs& in, StepValues& w) {
    if (s.power_demand_w > w.mg2_power_limit_w) {
        assign(s.battery_current_a, w.mg2_power_limit_w / battery_nominal_v);
        if (s.engine_rpm > 200) assign(w.engine_power_w, s.power_demand_w - w.mg2_power_limit_w);
        return;
    }
    w.engine_power_w = 0;
    if (s.power_demand_w < -12000) {
        // Beyond the regeneration limit the friction brakes take the rest.
        s.battery_current_a = 0;
        if (s.battery_percent < 95) assign(s.battery_current_a, -12000 / battery_nominal_v);
        assign(w.friction_brake_w, s.power_demand_w + 12000.0);
        w.mg2_power_w = s.power_demand_w;
    } else {
        s.mg1_current_a = 0;
        // On a steep downhill MG1 charges as well.
        if (in.slope < -0.11) {
            assign(w.mg1_power_w, -static_cast<double>(in.slope) * 3000 * s.speed_kmh);
            assign(s.mg1_current_a, w.mg1_power_w / battery_nominal_v);
        }
        assign(s.battery_current_a, s.mg1_current_a + s.power_demand_w / battery_nominal_v);
        // A full battery takes no charge.
        if (s.battery_percent > 95 && s.battery_current_a <= 0) s.battery_current_a = 0;
        w.mg2_power_w = s.power_demand_w;
    }
}

void split_drive(CarState& s, const DriverInputs& in, StepValues& w) {
    if (in.accel_pedal == 0 && s.speed_kmh != 0) {
        if (in.gear == Gear::B)
            assign(w.coast_demand, -static_cast<double>(s.speed_kmh) / 1500);
        else
            assign(w.coast_demand, -static_cast<double>(s.speed_kmh) / 8000);
        if (w.coast_demand < -8) w.coast_demand = -8;
        // A light brake never retards less than coasting.
        if (s.drive_demand > w.coast_demand) assign(s.drive_demand, w.coast_demand);
    }
    assign(s.power_demand_w, s.drive_demand * 100000.0);
    // Regeneration fades at low speed.
    if (s.power_demand_w < 0) assign(s.power_demand_w, static_cast<double>(s.power_demand_w) * s.speed_kmh / 50);
    // Coasting alone stays above the level where the dashboard shows the
    // hydraulic brake.
    if (s.power_demand_w <= -20000 && in.accel_pedal == 0 && in.brake_pedal == 0) s.power_demand_w = -19999;
    if (s.power_demand_w > 0 && s.engine_rpm == 0) {
        w.engine_power_w = 0;
        w.mg2_power_w = s.power_demand_w;
        // At standstill the division fails and no torque limit applies.
        if (auto q = divide(w.mg2_power_w, w.mg2_omega)) w.torque_ratio = *q;
        if (w.torque_ratio > 200) assign(w.mg2_power_w, 200 * w.mg2_omega);
    }

    if (s.hybrid_mode == HybridMode::EngineStart)
        split_engine_start(s, w);
    else if (s.hybrid_mode == HybridMode::EngineDrive)
        split_engine_drive(s, w);
    else if (s.hybrid_mode == HybridMode::Electric || s.hybrid_mode == HybridMode::IdleDown)
        split_electric(s, in, w);
}

}  // namespace

void power_split(CarState& s, const DriverInputs& in, StepValues& w) {
    mg2_power_limit(s, w);
    const Gear gear = in.gear;
    if (gear == Gear::N)
        split_neutral(s, w);
    else if (gear == Gear::R)
        split_reverse(s, w);
    else if (gear == Gear::P)
        split_park(s, w);
    else if (gear == Gear::B || gear == Gear::D)
        split_drive(s, in, w);
}

// Divisions use the angular speeds of the start of the step, the tests the
// speeds this step has just set; a failed division keeps the shown torque.
void torque_figures(CarState& s, const DriverInputs& in, StepValues& w) {
    if (w.mg2_power_w + w.engine_power_w > 0) w.out.delivered_cv = (w.mg2_power_w + w.engine_power_w) / 1000 / 0.735;

    if (s.mg2_rpm != 0) {
        if (auto q = divide(w.mg2_power_w, w.mg2_omega)) assign(s.mg2_torque, one_decimal(*q));
        if (s.mg2_torque > 200) s.mg2_torque = 200;
        if (s.mg2_torque < -200) s.mg2_torque = -200;
        w.out.shown_mg2_torque = in.gear == Gear::R ? -s.mg2_torque : s.mg2_torque;
    } else {
        s.mg2_torque = 0;
    }

    if (w.engine_omega != 0 && s.engine_rpm != 0) {
        // The full-load curve, or less when the engine delivers less.
        assign(s.engine_torque, one_decimal(72 + 0.146 * w.engine_omega));
        if (auto q = divide(w.engine_power_w, w.engine_omega)) {
            const double delivered = one_decimal(*q);
            if (delivered < s.engine_torque) assign(s.engine_torque, delivered);
        }
    } else {
        s.engine_torque = 0;
    }

    if (s.mg1_rpm != 0) {
        // Engine braking in B goes through MG1.
        if (in.gear == Gear::B && in.accel_pedal == 0) {
            if (s.engine_rpm > 800)
                assign(w.mg1_power_w, -w.mg2_power_w / 3);
            else
                w.mg1_power_w = 0;
        }
        if (auto q = divide(w.mg1_power_w, w.mg1_omega)) assign(s.mg1_torque, one_decimal(*q));
        if (w.mg1_omega < 0) s.mg1_torque = -s.mg1_torque;
    } else {
        s.mg1_torque = 0;
    }

    w.out.friction_brake_w = w.friction_brake_w;
}

}  // namespace velorin::powertrain
