#include "app/panel_scan.h"

#include "app/scan_outputs.h"
#include "app/trainer.h"
#include "present/dashboard.h"
#include "sim/checked_math.h"
#include "numerics/rounding.h"
#include "sim/panel_scan.h"

namespace velorin {

namespace {

// Two decimals of the float's exact value, half away from zero; a float
// times 100 is exact in double, so a true tie such as 3.125 V reads 3.13.
double two_decimals(float volts) { return round_half_away(static_cast<double>(volts) * 100) / 100; }

PanelReading sample_panel(Trainer& t) {
    PanelSample sample;
    const int code = t.device.sample_inputs(sample);
    if (code != 0) sample = {};
    t.panel_error_text = t.device.error_text(code);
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
        if (auto average = divide(s.distance_m, s.elapsed_time_s)) p.average_speed = {{*average * 3.6, t.language}};
    }
}

}  // namespace

void panel_scan(Trainer& t) {
    auto& s = t.s;
    const PanelReading reading = sample_panel(t);
    t.programar_recorrido.Pedales.visible = s.segment_mode == SegmentMode::Student && s.route_running;
    show_scan_outputs(t, scan(s, reading));
    write_numeric_values(t);
    draw_dashboard(t);
    write_trip_labels(t);
}

}  // namespace velorin
