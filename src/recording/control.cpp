/*
 * Moves a test between armed, recording, paused, cancelled and finished by switching the sampling
 * timer and the controls of three windows. No separate state is kept: the timer's enabled flag
 * tells whether samples are being taken, and a visible grafico.Label3 marks a test as armed or
 * recording. sampling_pause and sampling_resume work as a pair around the simulation's own pause
 * and share the flag grafico.sampling_stopped_by_pause.
 */
#include "recording/control.h"

#include "app/trainer.h"

namespace velorin {

namespace {

constexpr int kPausedStyle = 1, kRecordingStyle = 2;

void set_recording_face(Trainer& t, bool recording) {
    ui::Button& main_button = t.principal.Grabar_pausa_datos;
    main_button.caption = t.text(recording ? 127 : 126);
    const std::string& other_caption = t.text(recording ? 129 : 128);
    t.programar_recorrido.Grabar_pausa_datos.caption = other_caption;
    t.grafico.Grabar_pausa_datos.caption = other_caption;
    for (ui::Button* b : {&main_button, &t.programar_recorrido.Grabar_pausa_datos, &t.grafico.Grabar_pausa_datos})
        b->style = recording ? kRecordingStyle : kPausedStyle;
    const std::string& status = t.text(recording ? 1 : 136);
    t.principal.Label3.caption = status;
    t.grafico.Label3.caption = status;
}

void set_recording_buttons_visible(Trainer& t, bool visible) {
    t.principal.Grabar_pausa_datos.visible = visible;
    t.programar_recorrido.Grabar_pausa_datos.visible = visible;
    t.grafico.Grabar_pausa_datos.visible = visible;
}

}  // namespace

// Clearing the flag keeps a later sampling_resume from restarting a sampling that was switched off
// after the pause.
void set_sampling(Trainer& t, bool on) {
    t.principal.Muestreo_datos.set_enabled(on);
    t.grafico.sampling_stopped_by_pause = false;
}

void show_armed_controls(Trainer& t) {
    set_recording_face(t, false);
    set_recording_buttons_visible(t, true);
    t.principal.Label3.visible = true;
    t.grafico.Label3.visible = true;
}

// Hiding grafico.Label3 also makes sampling_pause and sampling_resume leave the timer alone, and
// hiding Cancelar_ensayo lets Programar_ensayo_Click run again. The timer itself is not touched
// here.
void show_finished_controls(Trainer& t) {
    ui::Principal& p = t.principal;
    p.Label3.visible = false;
    p.Label2.visible = true;
    p.Cancelar_ensayo.visible = false;
    p.Programar_ensayo.visible = true;
    t.grafico.Label3.visible = false;
    t.grafico.Label2.visible = true;
    set_recording_buttons_visible(t, false);
}

void Programar_ensayo_Click(Trainer& t) {
    ui::Principal& p = t.principal;
    // Cancelar_ensayo lies over this button while a test is armed.
    if (!t.s.vehicle_ready || p.Cancelar_ensayo.visible) return;
    p.Label2.visible = false;
    t.grafico.Label2.visible = false;
    p.Cancelar_ensayo.visible = false;
    set_sampling(t, false);
    t.open_modal(t.ensayo, [&t] {
        if (t.ensayo.tag == "1") t.principal.visible = true;  // back to the front
    });
}

// The new state is the opposite of the timer's: with sampling enabled, `recording` becomes false,
// the timer is switched off and all three buttons take the paused style.
void Grabar_pausa_datos_Click(Trainer& t) {
    const bool recording = !t.principal.Muestreo_datos.enabled();
    set_sampling(t, recording);
    set_recording_face(t, recording);
}

void Cancelar_ensayo_Click(Trainer& t) {
    ui::Principal& p = t.principal;
    set_sampling(t, false);
    p.Label10.visible = true;
    set_recording_buttons_visible(t, false);
    p.Cancelar_ensayo.visible = false;
    p.Ver_datos_ensayo.visible = false;
    p.Label3.visible = false;
    t.grafico.Label3.visible = false;
}

void Ver_datos_ensayo_Click(Trainer& t) {
    if (!t.s.vehicle_ready) return;
    show_window(t, t.grafico);
}

void sampling_pause(Trainer& t) {
    ui::Timer& sampling = t.principal.Muestreo_datos;
    // A second pause without a resume between them must not forget the first.
    if (!t.grafico.Label3.visible || !sampling.enabled()) return;
    t.grafico.sampling_stopped_by_pause = true;
    // Stopped directly, because set_sampling would clear the flag just set.
    sampling.stop();
}

void sampling_resume(Trainer& t) {
    ui::Timer& sampling = t.principal.Muestreo_datos;
    // Label3 is hidden once the test is cancelled or finished, so a resume after that starts
    // nothing. The flag is cleared either way: one pause gives at most one restart.
    if (t.grafico.Label3.visible && t.grafico.sampling_stopped_by_pause) sampling.start();
    t.grafico.sampling_stopped_by_pause = false;
}

}  // namespace velorin
