#pragma once
// The lever diagram of the planetary gear in Graf_nomograma.

namespace velorin {

class Trainer;

void draw_nomogram(Trainer& t);
// The close box: the window goes and Principal shows again.
void Graf_nomograma_Unload(Trainer& t);

}  // namespace velorin
