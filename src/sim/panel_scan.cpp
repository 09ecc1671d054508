/*
 * Turns one set of panel readings into changes of the car, and queues the matching panel writes
 * and window changes in the order they arise. scan calls the readers in a fixed order, since later
 * ones test what earlier ones set: the brake position decides on the accelerator, on leaving P and
 * on what the power button does. The latches in the state let a held button or plug act once
 * across scans. Gear changes go through engage and power steps through power_transition, which
 * keep car, lamps and windows in step.
 */
#include "sim/panel_scan.h"

#include <algorithm>

#include "sim/battery.h"
#include "sim/checked_math.h"
#include "sim/gear_change.h"
#include "sim/scan_rules.h"

namespace velorin {

namespace {

constexpr double kPedalReleasedV = 2.85;
constexpr double kPedalPressedV = 4.5;
// A lever axis above this reads as disconnected and counts as the middle.
constexpr double kLeverDisconnectedV = 10;
constexpr double kLeverMiddleV = 2.5;

// Maps the volts to 0..180, clamped at both ends; 1.65 is the span between the two limits, so
// 3.675 V gives 0.825 * 180 / 1.65 = 90. The brake's threshold of 10 lies near 2.94 V.
double pedal_position(double volts) {
    return (std::clamp(volts, kPedalReleasedV, kPedalPressedV) - kPedalReleasedV) * 180 / 1.65;
}

// False only while a route runs in a segment other than Student; the pedals and the lever are then
// not read.
bool user_drives(const SimulationState& s) { return s.segment_mode == SegmentMode::Student || !s.route_running; }

void window_change(ScanOutputs& out, WindowChange::Kind kind, bool on) {
    WindowChange change{};
    change.kind = kind;
    change.on = on;
    out.windows.push(change);
}

void read_brake(SimulationState& s, double v3, ScanOutputs& out) {
    assign(s.brake_pedal, pedal_position(v3));
    if (s.brake_pedal <= 10 || s.ignition_state == PowerState::IgOff) {
        out.line(7, false);
    } else {
        s.accel_pedal = 0;  // the brake overrides the accelerator
        out.line(7, true);
    }
}

void read_gear_lever(SimulationState& s, double v0, double v1, ScanOutputs& out) {
    const bool mg2_stopped = s.mg2_rpm == 0;
    const bool braking = s.brake_pedal > 10;
    const Gear g = s.gear;
    // v0 below 2.2 selects R, N or D by v1; v0 from 2.2 up with v1 below 2.2 selects B. Other
    // positions, such as both axes at the 2.5 V middle, leave the gear alone.
    if (v0 < 2.2 && v1 > 2.6) {
        if ((g == Gear::N && mg2_stopped) || (g == Gear::P && braking) || ((g == Gear::D || g == Gear::B) && mg2_stopped))
            engage(s, Gear::R, out);
    } else if (v0 < 2.2 && v1 < 2.3) {
        if ((g == Gear::N && s.mg2_rpm >= 0) || g == Gear::B || g == Gear::D || (g == Gear::P && braking) ||
            (g == Gear::R && mg2_stopped && braking)) {
            engage(s, Gear::D, out);
            // A lever held in D matches again from D itself; the hold keeps scan from reading the
            // lever until it is back at 0.
            s.shift_hold_s = 2;
        }
    } else if (v0 < 2.2 && v1 >= 2.3 && v1 <= 2.6) {
        if ((g == Gear::R && mg2_stopped) || g == Gear::B || g == Gear::D || (g == Gear::P && braking))
            engage(s, Gear::N, out);
    } else if (v0 >= 2.2 && v1 < 2.2) {
        if (g == Gear::D) engage(s, Gear::B, out);
    }
}

void read_power_button(SimulationState& s, const PanelReading& r, ScanOutputs& out) {
    if (!r.power) {
        s.power_latch = false;
        return;
    }
    if (s.power_latch) return;  // held down: one press acts once
    s.power_latch = true;
    // SwitchingOn lasts only within this call: the next test moves it on, so one press goes from
    // IG-OFF to ACC. A plug or a battery current keeps the car off, yet the press is spent.
    if (!r.plug && s.ignition_state == PowerState::IgOff && s.battery_current_a == 0) s.ignition_state = PowerState::SwitchingOn;
    if (s.ignition_state == PowerState::SwitchingOn) {
        power_transition(s, PowerTransition::ToAcc, out);
    } else if (s.ignition_state == PowerState::Acc) {
        power_transition(s, PowerTransition::ToIgOn, out);
    } else if (s.ignition_state == PowerState::IgOn) {
        power_transition(s, s.brake_pedal > 10 ? PowerTransition::ToReady : PowerTransition::OffFromIgOn, out);
    } else if (s.ignition_state == PowerState::Ready) {
        const bool standing_braked = s.mg1_rpm == 0 && s.mg2_rpm == 0 && s.engine_rpm == 0 && s.brake_pedal > 10;
        // Outside P both machines and the engine must stand still with the brake pressed; in P
        // neither is asked.
        if (standing_braked || s.gear == Gear::P) power_transition(s, PowerTransition::OffFromReady, out);
    }
}

void read_air_conditioning_switch(SimulationState& s, bool pressed, ScanOutputs& out) {
    if (!pressed) {
        s.ac_latch = false;
        return;
    }
    if (s.ac_latch) return;
    s.ac_latch = true;
    if (!s.vehicle_ready) return;
    // Below 2 percent the compressor cannot be started, but a press while it runs still stops it.
    const bool switch_on = !(s.ac_on || s.battery_percent < 2);
    s.ac_on = switch_on;
    window_change(out, WindowChange::Kind::AirConditioning, switch_on);
    out.lamp(0, switch_on);
}

// Current and voltage are reset together because check_invariants ties the voltage to the current.
void stop_charging(SimulationState& s) {
    s.charge_current_a = 0;
    s.battery_current_a = 0;
    s.battery_voltage_v = static_cast<float>(vehicle::battery_nominal_v);
}

void read_charging_plug(SimulationState& s, bool plugged, ScanOutputs& out) {
    if (s.ignition_state != PowerState::IgOff) return;
    if (!plugged) {
        // Repeated on every scan while the car is off and unplugged.
        s.plug_latch = false;
        stop_charging(s);
        window_change(out, WindowChange::Kind::Charger, false);
        window_change(out, WindowChange::Kind::PlugIn, false);
        out.line(13, false);
        s.lamp_state_b[1] = false;
        out.line(15, false);
    } else if (!s.plug_latch) {
        s.plug_latch = true;
        assign(s.charge_current_a, -battery::charger_w / vehicle::battery_nominal_v);
        s.battery_current_a = s.charge_current_a;
        assign(s.battery_voltage_v, battery::terminal_v(s.battery_current_a));
        window_change(out, WindowChange::Kind::Charger, true);
        window_change(out, WindowChange::Kind::PlugIn, true);
        out.line(13, true);
        s.lamp_state_b[1] = true;
        out.line(15, true);
    }
}

void charge_from_plug(SimulationState& s, ScanOutputs& out) {
    if (s.charge_current_a == 0) return;
    if (s.battery_wh > 50) window_change(out, WindowChange::Kind::BatteryNotEmpty, true);
    if (s.battery_percent >= 95) {
        // The plug lamps and the latch stay: charging resumes only after the
        // plug has been pulled and connected again.
        stop_charging(s);
        window_change(out, WindowChange::Kind::Charger, false);
        s.lamp_state_b[1] = false;
    } else {
        // One scan covers 0.2 s, so a 3600 W charger would add 0.2 * 3600 / 3600 = 0.2 Wh.
        assign(s.battery_wh, s.battery_wh + 0.2 * battery::charger_w / 3600);
    }
}

void switch_off(SimulationState& s, ScanOutputs& out) {
    for (int line = 0; line <= 15; ++line) out.line(line, false);
    out.device.push({DeviceWrite::Kind::AnalogOff, 0, false});
    out.lamp(3, false);
    s.ignition_state = PowerState::IgOff;
    s.vehicle_ready = false;
    s.ev_mode = false;
    reset_powertrain_state(s);
}

}  // namespace

void engage(SimulationState& car, Gear gear, ScanOutputs& out) {
    LineWrites lines;
    engage_gear(car, gear, lines);
    // Copied in order, so the old lamp's off comes before the new one's on.
    for (const LineWrite& w : lines) out.line(w.line, w.on);
    WindowChange change{};
    change.kind = WindowChange::Kind::GearIndicator;
    change.gear = gear;
    out.windows.push(change);
}

void power_transition(SimulationState& car, PowerTransition transition, ScanOutputs& out) {
    WindowChange change{};
    change.kind = WindowChange::Kind::Power;
    change.transition = transition;
    switch (transition) {
        case PowerTransition::ToAcc:
            car.ignition_state = PowerState::Acc;
            out.lamp(1, true);
            break;
        case PowerTransition::ToIgOn:
            car.ignition_state = PowerState::IgOn;
            out.lamp(1, false);
            out.lamp(2, true);
            break;
        case PowerTransition::ToReady:
            car.ignition_state = PowerState::Ready;
            out.lamp(2, false);
            out.lamp(3, true);
            car.vehicle_ready = true;
            // Queued before engage adds its GearIndicator, so the windows get Ready first; the
            // return below avoids queuing it twice.
            out.windows.push(change);
            // P is engaged from the gear the car was switched off in, so that
            // leaving R turns the gradient back to the direction of travel.
            engage(car, Gear::P, out);
            return;
        case PowerTransition::OffFromIgOn:
        case PowerTransition::OffFromReady:
            switch_off(car, out);
            change.battery_wh = car.battery_wh;
            change.fuel_litres = car.fuel_litres;
            break;
    }
    out.windows.push(change);
}

ScanOutputs scan(SimulationState& car, const PanelReading& reading) {
    ScanOutputs out;
    auto& s = car;
    const PanelReading& r = reading;
    if (user_drives(s)) assign(s.accel_pedal, pedal_position(r.v2));
    limit_accelerator_without_fuel(s);
    hold_accelerator_on_empty_battery(s);
    // Comes after the two accelerator rules so that a pressed brake has the last word on
    // accel_pedal.
    if (user_drives(s)) read_brake(s, r.v3, out);
    const double v0 = r.v0 > kLeverDisconnectedV ? kLeverMiddleV : r.v0;
    const double v1 = r.v1 > kLeverDisconnectedV ? kLeverMiddleV : r.v1;
    if (user_drives(s) && s.vehicle_ready && s.shift_hold_s == 0) read_gear_lever(s, v0, v1, out);
    // Does not ask user_drives, so P can also be engaged in an automatic segment, but only with
    // MG2 at rest.
    if (r.p_button && s.mg2_rpm == 0 && s.ignition_state == PowerState::Ready) engage(s, Gear::P, out);
    read_power_button(s, r, out);
    // charge_from_plug returns at a zero charge current, so clearing it here keeps a car that is
    // on from gaining energy from the plug.
    if (s.ignition_state != PowerState::IgOff) {
        s.charge_current_a = 0;
        window_change(out, WindowChange::Kind::Charger, false);
    }
    read_air_conditioning_switch(s, r.ac, out);
    read_charging_plug(s, r.plug, out);
    charge_from_plug(s, out);
    update_engine_temperature(s);
    // Comes last, so the tests above use the percentage from before this scan's charging; reaching
    // 95 is acted on one scan later.
    battery::refresh_percent(s);
    return out;
}

}  // namespace velorin
