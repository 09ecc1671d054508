#pragma once
// The panel scan: the handler of Timer1, every 200 ms from start-up to exit.
// It reads the panel, runs the core's scan (sim/panel_scan.h) and writes
// what the scan asks to the device and the windows.

namespace velorin {

class Trainer;
struct ScanOutputs;

void panel_scan(Trainer& t);

// The scan's writes to the device, in their order, then its changes to the
// windows, in theirs.
void show_scan_outputs(Trainer& t, const ScanOutputs& out);

}  // namespace velorin
