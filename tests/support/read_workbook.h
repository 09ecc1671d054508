#pragma once
// A workbook read back by the system's Python with openpyxl, the way another
// program reads what we export.

#include <filesystem>
#include <map>
#include <string>

namespace velorin::testing {

// The first worksheet, per cell "type value": type "s" text, "n" number,
// "blank" a cell that exists without a value (number format after a bar);
// plus "sheets" with the number of worksheets. `scratch` takes the reader's
// files. A workbook openpyxl refuses gives an empty map and a test failure.
std::map<std::string, std::string> read_workbook(const std::filesystem::path& workbook,
                                                 const std::filesystem::path& scratch);

}  // namespace velorin::testing
