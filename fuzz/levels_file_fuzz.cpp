// The levels file as any bytes a disk, an editor or a crash can leave: the
// reader either takes three numbers within their ranges or names a problem
// and hands back the full levels, and what it takes is written back as it
// was read; a UTF-8 mark in front of the text changes nothing.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/levels_file.h"

using namespace velorin;

namespace {

bool full(const Levels& l) { return l.battery_wh == 4400 && l.fuel_litres == 45 && l.language == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelsRead read = parse_levels_text(text);
    // An editor's UTF-8 mark in front changes nothing (one mark: a second
    // is no editor's).
    const std::string_view mark = "\xEF\xBB\xBF";
    if (text.substr(0, mark.size()) != mark) {
        const LevelsRead marked = parse_levels_text(std::string(mark) + std::string(text));
        if (marked.problem != read.problem || marked.levels.battery_wh != read.levels.battery_wh ||
            marked.levels.fuel_litres != read.levels.fuel_litres || marked.levels.language != read.levels.language)
            std::abort();
    }
    if (read.problem != LevelsProblem::None) {
        if (!full(read.levels)) std::abort();  // an unusable file is never partly used
        return 0;
    }
    const Levels& l = read.levels;
    if (!(l.battery_wh >= 0 && l.battery_wh <= 4400 && l.fuel_litres >= 0 && l.fuel_litres <= 45 &&
          l.language >= 0 && l.language <= 4))
        std::abort();
    // The line the program writes at shutdown reads back to the same levels.
    const LevelsRead again = parse_levels_text(levels_line(l));
    if (again.problem != LevelsProblem::None || again.levels.language != l.language ||
        std::fabs(again.levels.battery_wh - l.battery_wh) > 1e-3f * 4400 ||
        std::fabs(again.levels.fuel_litres - l.fuel_litres) > 1e-3f * 45)
        std::abort();
    return 0;
}
