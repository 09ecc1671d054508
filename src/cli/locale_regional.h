#pragma once
// The regional settings of a locale: its language and decimal separator.

#include <optional>
#include <string>

#include "app/regional.h"

namespace velorin {

// A locale name such as es_ES, or nothing for the process's own locale.
Regional regional_settings(const std::optional<std::string>& locale_name);
// The name of the process's own locale, e.g. es_ES.
std::string process_locale_name();

}  // namespace velorin
