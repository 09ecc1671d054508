#pragma once
// The route run: start, pause and resume, end, and the route-progress step
// of every panel scan.

namespace velorin {

class Trainer;

// The last step of every panel scan.
void route_progress(Trainer& t);
// Command_Pause of the route window and Pausa of Principal.
void pause_or_resume(Trainer& t);

}  // namespace velorin
