#pragma once
// The user's regional settings as the program uses them.

#include <string>

namespace velorin {

struct Regional {
    // The English name of the user's language; on Linux only the five the
    // program has texts in are named, any other is empty (shown in Spanish).
    std::string language_name = "Spanish";
    char decimal_separator = ',';
};

}  // namespace velorin
