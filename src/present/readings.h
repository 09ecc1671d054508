#pragma once
// What a screen reader says of each picture the windows draw (the gauges,
// the nomogram, the route profile, the test graph) and of the windows drawn
// as one picture (the dashboard, the synoptic), built from the figures those
// pictures are drawn from, in the class's language and regional notation.
// Only the windows on screen need them; velorin-sim never builds them.

namespace velorin {

class Trainer;

// Writes every Reading of the window models.
void write_readings(Trainer& t);

}  // namespace velorin
