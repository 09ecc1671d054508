#pragma once
// The panel scan: the handler of Timer1, every 200 ms from start-up to exit.
// It reads the panel, runs the core's scan (sim/panel_scan.h) and writes
// what the scan asks to the device and the windows (app/scan_outputs.h).

namespace velorin {

class Trainer;

void panel_scan(Trainer& t);

}  // namespace velorin
