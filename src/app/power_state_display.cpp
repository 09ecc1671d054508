/*
 * Turns a power transition already made by the core into changes of the windows.
 * show_power_transition picks one function per target state, and both switch-offs share
 * show_switch_off. Each function sets only the controls that differ from the states it can follow,
 * so the result depends on what the earlier transitions left visible.
 */
#include "app/power_state_display.h"

#include <initializer_list>

#include "app/level_sliders.h"
#include "app/trainer.h"
#include "app/window_writers.h"

namespace velorin {

namespace {

void set_visible(std::initializer_list<ui::Control*> controls, bool visible) {
    for (ui::Control* c : controls) c->visible = visible;
}

// Shown at IG-ON and hidden at ACC; show_switch_off does not call this.
void level_gauges_visible(Trainer& t, bool visible) {
    auto& p = t.principal;
    set_visible({&p.Reloj_bateria, &p.Escala_bat, &p.Image5, &p.Reloj_deposito, &p.Escala_fuel, &p.Image4}, visible);
}

void drive_gauges_visible(Trainer& t, bool visible) {
    auto& p = t.principal;
    set_visible({&p.Picture_KM, &p.Image3, &p.Line_Km, &p.Picture_Kw_2, &p.Line_KW, &p.Picture_Kw, &p.Label1}, visible);
}

void trip_labels_visible(Trainer& t, bool visible) {
    auto& p = t.principal;
    set_visible({&p.Label14, &p.Label_distancia, &p.Label_V_media}, visible);
}

void show_acc(Trainer& t) {
    auto& p = t.principal;
    p.Label22.caption = "ACC";
    p.Pict_inclinacion.visible = false;
    // Only these two of the drive gauges are hidden here; show_ig_on brings them back through
    // drive_gauges_visible.
    set_visible({&p.Label1, &p.Picture_Kw}, false);
    level_gauges_visible(t, false);
    set_visible({&p.Bateria_inicio, &p.Fuel_inicio, &p.AC_auto, &p.Sin_combustible}, false);
}

void show_ig_on(Trainer& t) {
    auto& p = t.principal;
    p.Label22.caption = "IG-ON";
    p.Pict_inclinacion.visible = false;
    level_gauges_visible(t, true);
    drive_gauges_visible(t, true);
    trip_labels_visible(t, true);
}

void show_ready(Trainer& t) {
    auto& p = t.principal;
    p.Label22.caption = "Ready";
    p.Pict_inclinacion.visible = true;
    // Starts the periodic powertrain steps, which run until show_switch_off stops this timer.
    p.Timer_freno_aceleracion.start();
    set_visible({&p.Image12, &p.Label1, &p.Picture_Kw, &p.Ev_Image, &p.Image4, &p.Image5, &p.Pausa}, true);
    for (ui::Button* b : {&p.Programar_ensayo, &p.Command3, &p.Command4, &p.Command5, &p.Command6}) b->enabled = true;
    p.Cambio_indicador[0].visible = true;
}

void show_switch_off(Trainer& t) {
    auto& p = t.principal;
    p.Label22.caption = "IG-OFF";
    p.Pict_inclinacion.visible = false;
    p.Timer_freno_aceleracion.stop();
    // Command4, Command5 and Command6 are left as they are, unlike these two, although show_ready
    // enables all five.
    p.Programar_ensayo.enabled = false;
    p.Command3.enabled = false;
    set_visible({&t.sinoptico.Cargador, &t.sinoptico.Image6, &p.Image12, &p.Sin_bateria, &p.Sin_combustible}, false);
    // The starting levels can be set again once the vehicle is off; show_acc hides the sliders.
    set_visible({&p.Bateria_inicio, &p.Fuel_inicio}, true);
    drive_gauges_visible(t, false);
    p.Ev_Image.visible = false;
    trip_labels_visible(t, false);
    p.EV.visible = false;
    // Every indicator image is cleared, since any gear may have been engaged since show_ready
    // showed image 0.
    for (size_t i = 0; i < p.Cambio_indicador.size(); ++i) p.Cambio_indicador[i].visible = false;
    t.graf_nomograma.visible = false;
    draw_nomogram(t);
    show_powertrain_reset(t);
}

}  // namespace

void show_power_transition(Trainer& t, const WindowChange& change) {
    switch (change.transition) {
        case PowerTransition::ToAcc: show_acc(t); break;
        case PowerTransition::ToIgOn: show_ig_on(t); break;
        case PowerTransition::ToReady: show_ready(t); break;
        case PowerTransition::OffFromIgOn: show_switch_off(t); break;
        case PowerTransition::OffFromReady:
            show_switch_off(t);
            t.principal.AC_auto.visible = false;
            t.principal.Pausa.visible = false;
            // Driving may have changed the levels, so the sliders move to the ones the change
            // carries. No scroll handler runs, so the stored levels are not overwritten with
            // values rounded to whole percents.
            set_level_sliders(t.principal, change.battery_wh, change.fuel_litres);
            break;
    }
}

}  // namespace velorin
