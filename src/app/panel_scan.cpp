#include "app/panel_scan.h"

#include "app/scan_outputs.h"
#include "app/trainer.h"
#include "app/window_writers.h"
#include "sim/rounding.h"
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

}  // namespace

void panel_scan(Trainer& t) {
    auto& s = t.s;
    const PanelReading reading = sample_panel(t);
    t.programar_recorrido.Pedales.visible = s.segment_mode == SegmentMode::Student && s.route_running;
    show_scan_outputs(t, scan(s, reading));
    show_scan_figures(t);
}

}  // namespace velorin
