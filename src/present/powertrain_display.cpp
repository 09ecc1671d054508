#include "present/powertrain_display.h"

#include <string>

#include "app/trainer.h"
#include "present/number_caption.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

void show_figures(Trainer& t, const PowertrainOutputs& out) {
    auto& v = t.valores;
    const SimulationState& s = t.s;
    const char sep = t.decimal_separator();
    if (out.delivered_cv)
        set_number_caption(v.CV, *out.delivered_cv, "##0.0", sep);
    else
        set_general_caption(v.CV, 0.0f, sep);
    set_general_caption(v.par_motor_MG2, out.shown_mg2_torque, sep);
    set_general_caption(v.par_motor_Motor, s.engine_torque, sep);
    set_general_caption(v.par_motor_MG1, s.mg1_torque, sep);
    set_number_caption(v.watt_frenos, out.friction_brake_w, "#####0", sep);
}

void show_analog_captions(Trainer& t, const PowertrainOutputs& out) {
    ui::Label* labels[] = {&t.valores.Label9, &t.valores.Label10};
    for (size_t i = 0; i < out.analog_captions.size(); ++i) {
        const AnalogCaption& c = out.analog_captions[i];
        if (!c.set) continue;
        std::string caption = t.text(c.heading_text);
        if (c.variable_text != 0) caption += "= " + t.text(c.variable_text);
        labels[i]->caption = std::move(caption);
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
void show_flow_arrows(ui::Sinoptico& w, const SimulationState& s) {
    const BatteryFlow flow = battery_flow(s);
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

void show_powertrain_outputs(Trainer& t, const PowertrainOutputs& out) {
    blink_warnings(t.principal, out);
    if (out.compressor_stopped) t.sinoptico.Compresor.visible = false;
    if (out.park_engaged) show_gear_indicator(t.principal, Gear::P);
    show_figures(t, out);
    show_flow_arrows(t.sinoptico, t.s);
    show_analog_captions(t, out);
}

void show_powertrain_reset(Trainer& t) {
    const std::string zero = number_text(0.0f, t.decimal_separator());
    for (ui::Label* l : {&t.valores.cosumo_100Km, &t.valores.par_motor_Motor, &t.valores.par_motor_MG1,
                         &t.valores.par_motor_MG2, &t.valores.CV})
        l->caption = zero;
}

}  // namespace velorin
