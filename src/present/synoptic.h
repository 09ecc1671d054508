#pragma once
// The synoptic window's moving parts.

namespace velorin {

class Trainer;

// Animates the three machines, writes their speed labels, lights the
// engine-running lamp and shows the road gradient.
void imagenes_dinamicas(Trainer& t);

}  // namespace velorin
