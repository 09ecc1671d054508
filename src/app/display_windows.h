#pragma once
// How the display windows of the Ver group close: each brings Principal back.

namespace velorin {

class Trainer;

// The synoptic's Cerrar: it is hidden.
void sinoptico_Command1_Click(Trainer& t);
// The nomogram's close box: unloaded, not just hidden, so the next use
// creates it afresh.
void Graf_nomograma_Unload(Trainer& t);

}  // namespace velorin
