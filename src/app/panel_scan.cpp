#include "app/panel_scan.h"

#include "app/scan_outputs.h"
#include "app/trainer.h"
#include "present/dashboard.h"
#include "sim/checked_math.h"
#include "numerics/rounding.h"
#include "sim/panel_scan.h"
#include "sim/quantities.h"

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

// Valores' boxes Text1..Text10 (by the number in the name less one), in the
// order they are written, each with its unit as the box shows it.
struct NumericValue {
    size_t box;
    QuantityId quantity;
    const char* suffix;
};
constexpr NumericValue kNumericValues[] = {
    {1, QuantityId::BatteryVoltageV, "V."},    {2, QuantityId::BatteryCurrentA, "A."},
    {3, QuantityId::BatteryWh, "W/h"},         {4, QuantityId::AcceleratorPercent, "%"},
    {5, QuantityId::BrakePercent, "%"},        {0, QuantityId::FuelLitres, "L"},
    {6, QuantityId::SpeedKmh, "Km/h"},         {7, QuantityId::EngineRpm, " RPM"},
    {8, QuantityId::Mg1Rpm, " RPM"},           {9, QuantityId::Mg2Rpm, " RPM"},
};

void write_numeric_values(Trainer& t) {
    auto& boxes = t.pending_displays.readings;
    for (const NumericValue& v : kNumericValues) {
        const Quantity& q = quantity(v.quantity);
        boxes[v.box].number(q.value(t.s), q.pattern, v.suffix);
    }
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
