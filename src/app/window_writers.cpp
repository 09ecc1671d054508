/*
 * Gathers what the writers in present/ need from the Trainer and calls them in a fixed order. A
 * panel scan goes through show_scan_figures and a powertrain step through show_step; each takes
 * one snapshot and hands it to its writers in turn. The same internal helpers also serve
 * draw_dashboard, draw_nomogram, imagenes_dinamicas and show_powertrain_outputs, which take a
 * fresh snapshot for a caller that needs one part alone.
 */
#include "app/window_writers.h"

#include "app/trainer.h"
#include "present/dashboard.h"
#include "present/nomogram.h"
#include "present/numeric_values.h"
#include "present/pending_displays.h"
#include "present/powertrain_display.h"
#include "present/readings.h"
#include "present/synoptic.h"

namespace velorin {

namespace {

constexpr int kEngineLampLine = 10;

// The panel's engine-running lamp, written on changes only and remembered in
// its flag, since the panel's lines are never read back.
void light_engine_lamp(Trainer& t) {
    bool& lit = t.s.lamp_state_a[0];
    const bool running = t.s.engine_rpm != 0;
    // With the flag false, a step at 800 rpm writes the line on once; the next at 900 rpm returns
    // here, and the line goes off when engine_rpm is 0 again.
    if (running == lit) return;
    t.device.write_digital_line(kEngineLampLine, running);
    lit = running;
}

void dashboard(Trainer& t, const Snapshot& s) {
    create_window(t, t.tabla_recorrido);
    create_window(t, t.sinoptico);
    draw_dashboard(s, t.principal, t.pending_displays);
}

void nomogram(Trainer& t, const Snapshot& s) {
    create_window(t, t.graf_nomograma);
    draw_nomogram(s, t.pending_displays);
}

void machines(Trainer& t, const Snapshot& s) {
    create_window(t, t.sinoptico);
    light_engine_lamp(t);
    create_window(t, t.graf_nomograma);
    create_window(t, t.valores);
    imagenes_dinamicas(s, t.graf_nomograma, t.pending_displays);
}

void outputs(Trainer& t, const Snapshot& s, const PowertrainOutputs& out) {
    show_powertrain_outputs(s, out, t.principal, t.sinoptico, t.valores, t.pending_displays);
}

}  // namespace

Snapshot snapshot_of(const Trainer& t) { return {t.s, t.language, t.decimal_separator()}; }

DisplayWindows display_windows(Trainer& t) {
    // DisplayWindows takes these by position, so their order must follow its own.
    return {t.principal,           t.valores, t.sinoptico,           t.graf_nomograma,
            t.tabla_recorrido,     t.programar_recorrido, t.grafico, t.seleccion_recorridos,
            t.resultados_ejercicios};
}

void show_scan_figures(Trainer& t) {
    const Snapshot s = snapshot_of(t);
    write_numeric_values(s, t.valores);
    dashboard(t, s);
    write_trip_labels(s, t.principal, t.valores, t.pending_displays);
}

void show_step(Trainer& t, const PowertrainOutputs& out) {
    const Snapshot s = snapshot_of(t);
    outputs(t, s, out);
    nomogram(t, s);
    machines(t, s);
}

void draw_dashboard(Trainer& t) { dashboard(t, snapshot_of(t)); }
void draw_nomogram(Trainer& t) { nomogram(t, snapshot_of(t)); }
void imagenes_dinamicas(Trainer& t) { machines(t, snapshot_of(t)); }
void show_powertrain_outputs(Trainer& t, const PowertrainOutputs& out) { outputs(t, snapshot_of(t), out); }

// The two arguments select the overload from present/, so this does not call itself; the wrappers
// above rely on the same difference.
void show_powertrain_reset(Trainer& t) { show_powertrain_reset(t.valores, t.decimal_separator()); }

void write_pending_displays(Trainer& t) {
    write_pending_displays(t.pending_displays, t.text_table, t.decimal_separator(), display_windows(t));
}

void write_readings(Trainer& t) {
    write_readings(snapshot_of(t), t.text_table, t.pending_displays, t.test_sample_index, display_windows(t));
}

}  // namespace velorin
