#pragma once
// The lever diagram of the planetary gear in Graf_nomograma.

namespace velorin {

class Trainer;

void draw_nomogram(Trainer& t);

}  // namespace velorin
