#pragma once
// The regional settings velorin-sim runs with: those of a named locale
// ("es_ES", "fr_FR.UTF-8"), or the user's own.

#include <optional>
#include <string>

#include "app/regional.h"

namespace velorin {

Regional regional_settings(const std::optional<std::string>& locale_name);

}  // namespace velorin
