#pragma once

#include <cstdint>
#include <string>

namespace velorin {

// The synoptic's battery label in `language`, its voltage with the regional
// decimal separator.
std::string synoptic_battery_caption(int16_t language, char separator);

}  // namespace velorin
