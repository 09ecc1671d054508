#pragma once
// NIVELES.txt: the battery charge, the fuel and the language carried from one
// run of the program to the next, as one line "4400,45,0" ended by CR LF.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

inline constexpr const char* kLevelsFileName = "NIVELES.txt";

struct Levels {
    float battery_wh = 4400;
    float fuel_litres = 45;
    int16_t language = 0;
};

enum class LevelsProblem { None, Missing, Unreadable, NotThreeNumbers, BatteryOutOfRange, FuelOutOfRange, LanguageOutOfRange };

struct LevelsRead {
    Levels levels;  // full levels whenever the file could not be used
    LevelsProblem problem = LevelsProblem::None;
    std::string detail;  // the system's reason for Unreadable
};

// Reads at most the first 4 KiB of the file.
LevelsRead read_levels_file(const std::filesystem::path& file);
// The same reading of a file's content as it stands in memory: its first
// line is the levels line.
LevelsRead parse_levels_text(std::string_view text);
std::string levels_line(const Levels& levels);
// A file that is there but cannot be used (unreadable or damaged), as
// opposed to one that is missing.
bool is_damaged(LevelsProblem problem);

// A damaged levels file is kept under "<name>.damaged" (".damaged.2", … when
// earlier ones are there) before the shutdown writes a new one. `kept` is
// empty when nothing was moved: no file stood there (a folder is left alone),
// or the rename failed for `failure`.
inline constexpr const char* kDamagedSuffix = ".damaged";
inline constexpr int kSetAsideNames = 99;
struct SetAside {
    std::filesystem::path kept;
    std::string failure;
};
SetAside set_aside_levels_file(const std::filesystem::path& file);

// Writes through a temporary file renamed over the old one (see
// replace_file), so a failure leaves the old file intact. Returns the reason
// on failure.
std::optional<std::string> write_levels_file(const std::filesystem::path& file, const Levels& levels);

}  // namespace velorin
