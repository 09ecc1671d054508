/*
 * Applies the environment's locale first, then "C" for numbers, because LC_ALL would overwrite
 * LC_NUMERIC.
 */
#include "app/process_locale.h"

#include <clocale>

namespace velorin {

void use_environment_locale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace velorin
