#pragma once
// The panel scan: the handler of Timer1, every 200 ms from start-up to exit.

namespace velorin {

class Trainer;

void panel_scan(Trainer& t);

}  // namespace velorin
