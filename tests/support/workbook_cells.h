#pragma once
// A workbook's first worksheet as the system's Python reads it with openpyxl.

#include <filesystem>
#include <map>
#include <string>

namespace velorin::testing {

// Per cell "type value": type "s" text, "n" number, "blank" a cell that
// exists without a value (number format after a bar); and "sheets" the
// number of worksheets. `scratch` is a folder for the reader's files.
std::map<std::string, std::string> read_workbook(const std::filesystem::path& workbook,
                                                 const std::filesystem::path& scratch);

}  // namespace velorin::testing
