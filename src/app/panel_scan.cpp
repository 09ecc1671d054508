#include "app/panel_scan.h"

#include <algorithm>
#include <cmath>

#include "app/gear_selector.h"
#include "app/lamps.h"
#include "app/power_states.h"
#include "app/trainer.h"
#include "present/dashboard.h"
#include "routes/route_run.h"
#include "sim/battery.h"
#include "sim/checked_math.h"
#include "numerics/rounding.h"
#include "sim/scan_rules.h"

namespace velorin {

namespace {

constexpr double kPedalReleasedV = 2.85;
constexpr double kPedalPressedV = 4.5;

struct PanelReading {
    double v0 = 0, v1 = 0, v2 = 0, v3 = 0;
    bool ac = false, power = false, plug = false, p_button = false;
};

// Two decimals of the float's exact value, half away from zero; a float
// times 100 is exact in double, so a true tie such as 3.125 V reads 3.13.
double two_decimals(float volts) { return round_half_away(static_cast<double>(volts) * 100) / 100; }

double pedal_position(double volts) {
    return (std::clamp(volts, kPedalReleasedV, kPedalPressedV) - kPedalReleasedV) * 180 / 1.65;
}

bool user_drives(const SimulationState& s) { return s.segment_mode == SegmentMode::Student || !s.route_running; }

PanelReading sample_panel(Trainer& t) {
    PanelSample sample;
    const int code = t.device.sample_inputs(sample);
    if (code != 0) sample = {};
    t.s.panel_error_text = t.device.error_text(code);
    PanelReading r;
    r.v0 = two_decimals(sample.volts[0]);
    r.v1 = two_decimals(sample.volts[1]);
    r.v2 = two_decimals(sample.volts[2]);
    r.v3 = two_decimals(sample.volts[3]);
    r.ac = sample.io_state & 1;
    r.power = sample.io_state & 2;
    r.plug = sample.io_state & 4;
    r.p_button = sample.io_state & 8;
    return r;
}

void read_brake(Trainer& t, double v3) {
    auto& s = t.s;
    assign(s.brake_pedal, pedal_position(v3));
    if (s.brake_pedal <= 10 || s.ignition_state == PowerState::IgOff) {
        t.device.write_digital_line(7, false);
    } else {
        s.accel_pedal = 0;  // the brake overrides the accelerator
        t.device.write_digital_line(7, true);
    }
}

void read_gear_lever(Trainer& t, double v0, double v1) {
    auto& s = t.s;
    const bool mg2_stopped = s.mg2_rpm == 0;
    const bool braking = s.brake_pedal > 10;
    const Gear g = s.gear;
    if (v0 < 2.2 && v1 > 2.6) {
        if ((g == Gear::N && mg2_stopped) || (g == Gear::P && braking) || ((g == Gear::D || g == Gear::B) && mg2_stopped))
            cambia_a_R(t);
    } else if (v0 < 2.2 && v1 < 2.3) {
        if ((g == Gear::N && s.mg2_rpm >= 0) || g == Gear::B || g == Gear::D || (g == Gear::P && braking) ||
            (g == Gear::R && mg2_stopped && braking)) {
            cambia_a_D(t);
            s.shift_hold_s = 2;
        }
    } else if (v0 < 2.2 && v1 >= 2.3 && v1 <= 2.6) {
        if ((g == Gear::R && mg2_stopped) || g == Gear::B || g == Gear::D || (g == Gear::P && braking)) cambia_a_N(t);
    } else if (v0 >= 2.2 && v1 < 2.2) {
        if (g == Gear::D) cambia_a_B(t);
    }
}

void read_power_button(Trainer& t, const PanelReading& r) {
    auto& s = t.s;
    if (!r.power) {
        s.power_latch = false;
        return;
    }
    if (s.power_latch) return;  // held down: one press acts once
    s.power_latch = true;
    if (!r.plug && s.ignition_state == PowerState::IgOff && s.battery_current_a == 0) s.ignition_state = PowerState::SwitchingOn;
    if (s.ignition_state == PowerState::SwitchingOn) {
        go_to_acc(t);
    } else if (s.ignition_state == PowerState::Acc) {
        go_to_ig_on(t);
    } else if (s.ignition_state == PowerState::IgOn) {
        if (s.brake_pedal > 10)
            go_to_ready(t);
        else
            switch_off_from_ig_on(t);
    } else if (s.ignition_state == PowerState::Ready) {
        const bool standing_braked = s.mg1_rpm == 0 && s.mg2_rpm == 0 && s.engine_rpm == 0 && s.brake_pedal > 10;
        if (standing_braked || s.gear == Gear::P) switch_off_from_ready(t);
    }
}

void read_air_conditioning_switch(Trainer& t, bool pressed) {
    auto& s = t.s;
    if (!pressed) {
        s.ac_latch = false;
        return;
    }
    if (s.ac_latch) return;
    s.ac_latch = true;
    if (!s.vehicle_ready) return;
    const bool switch_on = !(s.ac_on || s.battery_percent < 2);
    s.ac_on = switch_on;
    t.sinoptico.Compresor.visible = switch_on;
    t.sinoptico.Image6.visible = switch_on;
    t.principal.AC_auto.visible = switch_on;
    set_lamp(t, 0, switch_on);
}

void show_charger(Trainer& t, bool visible) {
    t.sinoptico.Cargador.visible = visible;
    t.sinoptico.Image14.visible = visible;
}

void read_charging_plug(Trainer& t, bool plugged) {
    auto& s = t.s;
    if (s.ignition_state != PowerState::IgOff) return;
    if (!plugged) {
        // Repeated on every scan while the car is off and unplugged.
        s.plug_latch = false;
        s.charge_current_a = 0;
        s.battery_current_a = 0;
        s.battery_voltage_v = static_cast<float>(vehicle::battery_nominal_v);
        show_charger(t, false);
        t.principal.Plug_in.visible = false;
        t.device.write_digital_line(13, false);
        s.lamp_state_b[1] = false;
        t.device.write_digital_line(15, false);
    } else if (!s.plug_latch) {
        s.plug_latch = true;
        assign(s.charge_current_a, -battery::charger_w / vehicle::battery_nominal_v);
        s.battery_current_a = s.charge_current_a;
        assign(s.battery_voltage_v, battery::terminal_v(s.battery_current_a));
        show_charger(t, true);
        for (ui::Control* c : {static_cast<ui::Control*>(&t.principal.Image5),
                               static_cast<ui::Control*>(&t.principal.Reloj_bateria),
                               static_cast<ui::Control*>(&t.principal.Escala_bat),
                               static_cast<ui::Control*>(&t.principal.Plug_in)})
            c->visible = true;
        t.device.write_digital_line(13, true);
        s.lamp_state_b[1] = true;
        t.device.write_digital_line(15, true);
    }
}

void charge_from_plug(Trainer& t) {
    auto& s = t.s;
    if (s.charge_current_a == 0) return;
    if (s.battery_wh > 50) t.principal.Sin_bateria.visible = false;
    if (s.battery_percent >= 95) {
        // The plug lamps and the latch stay: charging resumes only after the
        // plug has been pulled and connected again.
        s.charge_current_a = 0;
        s.battery_current_a = 0;
        s.battery_voltage_v = static_cast<float>(vehicle::battery_nominal_v);
        show_charger(t, false);
        s.lamp_state_b[1] = false;
    } else {
        assign(s.battery_wh, s.battery_wh + 0.2 * battery::charger_w / 3600);
    }
}

void write_numeric_values(Trainer& t) {
    const auto& s = t.s;
    auto& r = t.pending_displays.readings;  // Text1..Text10
    r[1].number(s.battery_voltage_v, "#####0.0", "V.");
    r[2].number(s.battery_current_a, "#####0.0", "A.");
    r[3].number(s.battery_wh, "#####0.0", "W/h");
    r[4].number(static_cast<double>(s.accel_pedal) * 100 / 180, "###0.0", "%");
    r[5].number(static_cast<double>(s.brake_pedal) * 100 / 180, "###0.0", "%");
    r[0].number(s.fuel_litres, "##0.000", "L");
    r[6].number(s.speed_kmh, "##0", "Km/h");
    r[7].number(s.engine_rpm, "##0", " RPM");
    r[8].number(s.mg1_rpm, "##0", " RPM");
    r[9].number(s.mg2_rpm, "##0", " RPM");
}

void write_trip_labels(Trainer& t) {
    const auto& s = t.s;
    PendingDisplays& p = t.pending_displays;
    p.distance_km.number(static_cast<double>(s.distance_m) / 1000, "####0.00");
    if (auto per_100km = divide((static_cast<double>(s.fuel_start_litres) - s.fuel_litres) * 100000, s.distance_m))
        p.consumption_100km.number(*per_100km, "#0.00");
    if (s.elapsed_time_s > 0) {
        if (auto average = divide(s.distance_m, s.elapsed_time_s)) p.average_speed = {{*average * 3.6, s.language}};
    }
}

}  // namespace

void panel_scan(Trainer& t) {
    auto& s = t.s;
    const PanelReading r = sample_panel(t);
    t.programar_recorrido.Pedales.visible = s.segment_mode == SegmentMode::Student && s.route_running;
    if (user_drives(s)) assign(s.accel_pedal, pedal_position(r.v2));
    limit_accelerator_without_fuel(s);
    hold_accelerator_on_empty_battery(s);
    if (user_drives(s)) read_brake(t, r.v3);
    const double v0 = r.v0 > 10 ? 2.5 : r.v0;
    const double v1 = r.v1 > 10 ? 2.5 : r.v1;
    if (user_drives(s) && s.vehicle_ready && s.shift_hold_s == 0) read_gear_lever(t, v0, v1);
    if (r.p_button && s.mg2_rpm == 0 && s.ignition_state == PowerState::Ready) cambia_a_P(t);
    read_power_button(t, r);
    if (s.ignition_state != PowerState::IgOff) {
        s.charge_current_a = 0;
        show_charger(t, false);
    }
    read_air_conditioning_switch(t, r.ac);
    read_charging_plug(t, r.plug);
    charge_from_plug(t);
    write_numeric_values(t);
    update_engine_temperature(s);
    draw_dashboard(t);
    write_trip_labels(t);
    route_progress(t);
}

}  // namespace velorin
