#include "app/window_writers.h"

#include "app/trainer.h"
#include "present/dashboard.h"
#include "present/nomogram.h"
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
    if (running == lit) return;
    t.device.write_digital_line(kEngineLampLine, running);
    lit = running;
}

}  // namespace

Snapshot snapshot_of(const Trainer& t) { return {t.s, t.language, t.decimal_separator()}; }

DisplayWindows display_windows(Trainer& t) {
    return {t.principal,           t.valores, t.sinoptico,           t.graf_nomograma,
            t.tabla_recorrido,     t.programar_recorrido, t.grafico, t.seleccion_recorridos,
            t.resultados_ejercicios};
}

void draw_dashboard(Trainer& t) {
    create_window(t, t.tabla_recorrido);
    create_window(t, t.sinoptico);
    draw_dashboard(snapshot_of(t), t.principal, t.pending_displays);
}

void draw_nomogram(Trainer& t) {
    create_window(t, t.graf_nomograma);
    draw_nomogram(snapshot_of(t), t.text_table, t.graf_nomograma, t.pending_displays);
}

void imagenes_dinamicas(Trainer& t) {
    create_window(t, t.sinoptico);
    light_engine_lamp(t);
    create_window(t, t.graf_nomograma);
    create_window(t, t.valores);
    imagenes_dinamicas(snapshot_of(t), t.graf_nomograma, t.pending_displays);
}

void show_powertrain_outputs(Trainer& t, const PowertrainOutputs& out) {
    show_powertrain_outputs(snapshot_of(t), out, display_windows(t), t.pending_displays);
}

void show_powertrain_reset(Trainer& t) { show_powertrain_reset(t.valores, t.decimal_separator()); }

void write_pending_displays(Trainer& t) {
    write_pending_displays(t.pending_displays, t.text_table, t.decimal_separator(), display_windows(t));
}

void write_readings(Trainer& t) {
    write_readings(snapshot_of(t), t.text_table, t.pending_displays, t.test_sample_index, display_windows(t));
}

}  // namespace velorin
