#pragma once
// The route run: start, pause and resume, end, and the route-progress step
// of every panel scan.

namespace velorin {

class Trainer;

// The last step of every panel scan.
void route_progress(Trainer& t);
// Command_Pause of the route window and Pausa of Principal.
void pause_or_resume(Trainer& t);

// Command_StartRecorrido: starts the Route, only while the vehicle is Ready
// and no route runs. A route that cannot be driven (no
// segments, a cell that is not a number, no duration) is reported instead.
void start_route(Trainer& t);
// Command_EndRecorrido: ends a running route early.
void end_route(Trainer& t);

// Command7: the route table editor, modally; the chart follows it.
void Programar_recorrido_Command7_Click(Trainer& t);
// Command1: the predefined route chooser, then the chosen route.
void Programar_recorrido_Command1_Click(Trainer& t);
// Command6: hides the window; a running route goes on.
void Programar_recorrido_Command6_Click(Trainer& t);

}  // namespace velorin
