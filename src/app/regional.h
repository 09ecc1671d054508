#pragma once
// The user's regional settings as the program uses them.

#include <string>

namespace velorin {

struct Regional {
    std::string language_name = "Spanish";  // English name of the user's language
    char decimal_separator = ',';
};

}  // namespace velorin
