#include "present/powertrain_display.h"

#include "present/number_caption.h"


namespace velorin {

namespace {

void show_figures(const Snapshot& s, const PowertrainOutputs& out, ui::Valores& v) {
    const char sep = s.separator;
    if (out.delivered_cv)
        set_number_caption(v.CV, *out.delivered_cv, "##0.0", sep);
    else
        set_general_caption(v.CV, 0.0f, sep);
    set_general_caption(v.par_motor_MG2, out.shown_mg2_torque, sep);
    set_general_caption(v.par_motor_Motor, s.car.engine_torque, sep);
    set_general_caption(v.par_motor_MG1, s.car.mg1_torque, sep);
    set_number_caption(v.watt_frenos, out.friction_brake_w, "#####0", sep);
}

// A caption is written only when the step says so; the last one written is
// the one shown.
void show_analog_captions(int16_t language, const PowertrainOutputs& out, PendingDisplays& p) {
    for (size_t i = 0; i < out.analog_captions.size(); ++i) {
        if (!out.analog_captions[i].set) continue;
        // Written field by field: a whole new value built beside it first
        // costs the step more than the rest of this writer.
        auto& shown = p.analog[i];
        if (!shown) shown.emplace();
        shown->figure = out.analog_captions[i];
        shown->language = language;
    }
}

void blink_warnings(ui::Principal& p, const PowertrainOutputs& out) {
    if (out.battery_warning_blinks)
        p.Sin_bateria.visible = !p.Sin_bateria.visible;
    else
        p.Sin_bateria.visible = false;
    // At one litre or more the panel scan hides it.
    if (out.fuel_warning_blinks) p.Sin_combustible.visible = !p.Sin_combustible.visible;
}

// The arrows read the flow in the lamps' two passes; MG2 must turn for the
// delivering arrow to appear, and turn forwards in the battery's pass.
void show_flow_arrows(ui::Sinoptico& w, const BatteryFlow& flow, const SimulationState& s) {
    const auto show = [&](Flow f, bool mg2_turns) {
        if (f == Flow::Unchanged) return;
        if (f == Flow::Delivering) {
            if (mg2_turns) w.Image2.visible = true;
        } else {
            w.Image2.visible = false;
        }
        w.Image3.visible = f == Flow::Taking;
    };
    show(flow.machines, s.mg2_rpm != 0);
    show(flow.battery, s.mg2_rpm > 0);
}

}  // namespace

void show_gear_indicator(ui::Principal& principal, Gear gear) {
    // Cambio_indicador(0)..(4): P, R, N, D, B.
    const size_t image = static_cast<size_t>(gear) - static_cast<size_t>(Gear::P);
    for (size_t i = 0; i < principal.Cambio_indicador.size(); ++i) principal.Cambio_indicador[i].visible = false;
    principal.Cambio_indicador[image].visible = true;
}

void show_powertrain_outputs(const Snapshot& s, const PowertrainOutputs& out, ui::Principal& principal,
                             ui::Sinoptico& sinoptico, ui::Valores& valores, PendingDisplays& p) {
    blink_warnings(principal, out);
    if (out.compressor_stopped) sinoptico.Compresor.visible = false;
    if (out.park_engaged) show_gear_indicator(principal, Gear::P);
    show_figures(s, out, valores);
    show_flow_arrows(sinoptico, out.flow, s.car);
    show_analog_captions(s.language, out, p);
}

void show_powertrain_reset(ui::Valores& v, char separator) {
    for (ui::Label* c : {&v.cosumo_100Km, &v.par_motor_Motor, &v.par_motor_MG1, &v.par_motor_MG2, &v.CV})
        set_general_caption(*c, 0.0f, separator);
}

}  // namespace velorin
