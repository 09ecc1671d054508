#pragma once

namespace velorin {

class Trainer;

// The synoptic diagram's labels in the current language, numbers with the
// regional decimal separator.
void apply_synoptic_texts(Trainer& t);

}  // namespace velorin
