#pragma once
// The regional settings of a locale: its language and decimal separator.

#include <optional>
#include <string>

#include "app/regional.h"

namespace velorin {

// A locale name such as es_ES, or nothing for the process's own locale (on
// Linux from the environment: LC_ALL, LC_NUMERIC or LANG for the numbers,
// LC_ALL, LC_MESSAGES or LANG and then LANGUAGE for the language).
Regional regional_settings(const std::optional<std::string>& locale_name);

}  // namespace velorin
