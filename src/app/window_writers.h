#pragma once
// The program's side of the window writers in present/: it takes the
// snapshot of the car they read from the Trainer, creates the windows they
// write on their first use, and hands them their window models. The device
// lines some of these moments write are written here too, in their order.

#include "present/display_windows.h"
#include "present/snapshot.h"
#include "sim/powertrain.h"

namespace velorin {

class Trainer;

Snapshot snapshot_of(const Trainer& t);
DisplayWindows display_windows(Trainer& t);

// What a panel scan shows: Valores' figures, the dashboard's gauges and the
// trip's labels.
void show_scan_figures(Trainer& t);
// What a powertrain step shows: its outputs, the nomogram and the
// synoptic's machines, with the engine-running lamp.
void show_step(Trainer& t, const PowertrainOutputs& out);

// The dashboard's gauges (at start-up too).
void draw_dashboard(Trainer& t);
void draw_nomogram(Trainer& t);
// The synoptic's machines after a step, with the engine-running lamp.
void imagenes_dinamicas(Trainer& t);
void show_powertrain_outputs(Trainer& t, const PowertrainOutputs& out);
// Valores' figures at switch-off.
void show_powertrain_reset(Trainer& t);

// What someone looking at the windows sees: every caption still pending
// built, and every Reading written.
void write_pending_displays(Trainer& t);
void write_readings(Trainer& t);

}  // namespace velorin
