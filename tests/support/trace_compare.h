#pragma once
// Compares two velorin-sim traces column by column: texts exactly, numbers
// to a small tolerance. Returns the first difference, or nothing.

#include <optional>
#include <string>

namespace velorin::testing {

std::optional<std::string> compare_traces(const std::string& expected, const std::string& actual);

}  // namespace velorin::testing
