#pragma once
// Writing what the core's scan asks (sim/panel_scan.h): its writes to the
// device, in their order, then its changes to the windows, in theirs.

namespace velorin {

class Trainer;
struct ScanOutputs;

void show_scan_outputs(Trainer& t, const ScanOutputs& out);

}  // namespace velorin
