/*
 * Each transition sets the new power state together with the caption, lamps and controls that show
 * it. None of them checks the state it comes from, so the caller must keep the order ACC, IG-ON,
 * Ready. On the way up the lamp is handed on: 1 for ACC, 2 for IG-ON, 3 for Ready, each step
 * putting out the one before. Ready also starts the powertrain timer, which both switch-offs stop
 * through a shared helper.
 */
#include "app/power_states.h"

#include <initializer_list>

#include "app/gear_selector.h"
#include "app/lamps.h"
#include "app/level_sliders.h"
#include "app/powertrain_timer.h"
#include "app/trainer.h"

namespace velorin {

namespace {

void set_visible(std::initializer_list<ui::Control*> controls, bool visible) {
    for (ui::Control* c : controls) c->visible = visible;
}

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

// Serves both switch-offs, so it also undoes what go_to_ready turned on. The level gauges are not
// touched here; go_to_acc hides them at the next start.
void switch_off(Trainer& t) {
    auto& p = t.principal;
    auto& s = t.s;
    switch_off_all_lines(t);
    t.device.write_analog_outputs(0, 0);
    p.Label22.caption = "IG-OFF";
    p.Pict_inclinacion.visible = false;
    set_lamp(t, 3, false);
    s.ignition_state = PowerState::IgOff;
    // Stopped before reset_powertrain below, so no later step moves the cleared values again.
    p.Timer_freno_aceleracion.stop();
    s.vehicle_ready = false;
    // Command4, Command5 and Command6 are not disabled here, so their windows can still be opened
    // after a switch-off.
    p.Programar_ensayo.enabled = false;
    p.Command3.enabled = false;
    set_visible({&t.sinoptico.Cargador, &t.sinoptico.Image6, &p.Image12, &p.Sin_bateria, &p.Sin_combustible}, false);
    set_visible({&p.Bateria_inicio, &p.Fuel_inicio}, true);
    drive_gauges_visible(t, false);
    p.Ev_Image.visible = false;
    trip_labels_visible(t, false);
    // Cleared along with the EV indicator, because Ev_Image_Click toggles the flag and copies it
    // to the indicator.
    s.ev_mode = false;
    p.EV.visible = false;
    for (size_t i = 0; i < p.Cambio_indicador.size(); ++i) p.Cambio_indicador[i].visible = false;
    t.graf_nomograma.visible = false;
    reset_powertrain(t);
}

}  // namespace

void go_to_acc(Trainer& t) {
    auto& p = t.principal;
    t.s.ignition_state = PowerState::Acc;
    p.Label22.caption = "ACC";
    p.Pict_inclinacion.visible = false;
    set_lamp(t, 1, true);
    set_visible({&p.Label1, &p.Picture_Kw}, false);
    level_gauges_visible(t, false);
    set_visible({&p.Bateria_inicio, &p.Fuel_inicio, &p.AC_auto, &p.Sin_combustible}, false);
}

void go_to_ig_on(Trainer& t) {
    auto& p = t.principal;
    t.s.ignition_state = PowerState::IgOn;
    p.Label22.caption = "IG-ON";
    p.Pict_inclinacion.visible = false;
    set_lamp(t, 1, false);
    set_lamp(t, 2, true);
    level_gauges_visible(t, true);
    drive_gauges_visible(t, true);
    trip_labels_visible(t, true);
}

void go_to_ready(Trainer& t) {
    auto& p = t.principal;
    t.s.ignition_state = PowerState::Ready;
    p.Label22.caption = "Ready";
    p.Pict_inclinacion.visible = true;
    set_lamp(t, 2, false);
    set_lamp(t, 3, true);
    p.Timer_freno_aceleracion.start();
    set_visible({&p.Image12, &p.Label1, &p.Picture_Kw, &p.Ev_Image, &p.Image4, &p.Image5, &p.Pausa}, true);
    // Command3_Click tests this flag before it opens the route window.
    t.s.vehicle_ready = true;
    for (ui::Button* b : {&p.Programar_ensayo, &p.Command3, &p.Command4, &p.Command5, &p.Command6}) b->enabled = true;
    p.Cambio_indicador[0].visible = true;
    // P is engaged from the gear the car was switched off in, so that leaving
    // R turns the gradient back to the direction of travel.
    cambia_a_P(t);
}

void switch_off_from_ig_on(Trainer& t) { switch_off(t); }

// Pausa is shown by go_to_ready, so this path hides it while the one from IG-ON leaves it alone.
void switch_off_from_ready(Trainer& t) {
    switch_off(t);
    t.principal.AC_auto.visible = false;
    t.principal.Pausa.visible = false;
    set_level_sliders(t);
}

}  // namespace velorin
