#pragma once

#include <cstdint>
#include <string_view>

namespace velorin {

// The interface language from the English name of the user's language and
// the Basque marker file: French 1, English 3, Portuguese 4, anything else
// Spanish 0; the marker makes it Basque (2) whatever the locale says.
int16_t choose_language(std::string_view english_language_name, bool basque_marker_present);

inline constexpr const char* kBasqueMarkerFileName = "euskara.txt";

}  // namespace velorin
