#pragma once
// Alt+letter shortcuts for a window's buttons, in whatever language their
// captions are: each button gets a letter of its own caption that no other
// button of the window has, a word's first letter when one is free.

#include <QString>

#include <vector>

namespace velorin::gui {

// The captions with "&" before each chosen letter (and a caption's own "&"
// doubled, so it shows as itself). A caption without a free letter gets none.
std::vector<QString> with_mnemonics(const std::vector<QString>& captions);

}  // namespace velorin::gui
