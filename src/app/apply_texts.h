#pragma once

namespace velorin {

class Trainer;

// Fills the text table and sets the fixed captions of every window in the
// current language, window by window; a window is created (hidden) when its
// first caption is set.
void apply_texts(Trainer& t);

}  // namespace velorin
