#pragma once

#include <string>

namespace velorin {

class Trainer;

// The synoptic's battery label in the current language, its voltage with the
// regional decimal separator.
std::string synoptic_battery_caption(const Trainer& t);

}  // namespace velorin
