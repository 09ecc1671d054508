#pragma once
// Exercise files: a guided exercise as a teacher writes it, in the data
// folder's exercises/. UTF-8 text, one "name: value" a line, "#" starts a
// comment line:
//
//   title.es: Conducir en eléctrico          (title, text and goal_text take
//   text.es: Pon el selector en D ...         a language code, or none for
//   battery: 50                               every language not given)
//   fuel: 20                                  (optional: the starting levels,
//   route: Recorrido1.txt                      % and litres, and a route file)
//   goal: speed_kmh >= 30 and engine_rpm = 0 for 5 s
//   goal_text.es: Llega a 30 km/h con el motor parado y mantenlo 5 s
//   goal: at end battery_percent > 60
//
// A goal is met the first time its condition has held for its seconds (at
// once without "for"); an "at end" goal is judged when the exercise ends.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texts/text_table.h"

namespace velorin {

using LanguageTexts = std::array<std::string, kLanguageCount>;

enum class Comparison { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };

struct Term {
    int quantity = 0;  // index into exercise_quantities()
    Comparison comparison = Comparison::Equal;
    double value = 0;
};

struct Goal {
    int line = 0;
    bool at_end = false;
    std::vector<Term> terms;  // all must hold
    double hold_s = 0;
    LanguageTexts text;
};

// A results line holds five goals beside its five fixed columns: as many as
// a test's table, so that the results read back with the same CSV reader.
inline constexpr size_t kMostGoals = 5;
inline constexpr double kBatteryLowestPercent = 0, kBatteryHighestPercent = 100;

struct Exercise {
    LanguageTexts title, instructions;
    std::optional<std::string> route;  // a route file's name in the data folder
    std::optional<double> battery_percent, fuel_litres;
    std::vector<Goal> goals;
};

// What is wrong with a file: a message key of the exercise messages with its
// values, and the line (0 for the file as a whole).
struct ExerciseFault {
    int line = 0;
    std::string problem;
    std::vector<std::pair<std::string, std::string>> values;
};

struct ParsedExercise {
    Exercise exercise;
    std::optional<ExerciseFault> fault;
};

ParsedExercise parse_exercise(std::string_view text);

inline constexpr const char* kExerciseFolderName = "exercises";
inline constexpr size_t kMostExerciseFileBytes = size_t{64} * 1024;

// Reads and parses the file; a file that is missing, cannot be read or is
// over 64 KiB is a fault of the whole file.
ParsedExercise read_exercise_file(const std::filesystem::path& path);

// Whether the fault is that the file could not be read at all (missing,
// unreadable, too large) rather than a fault of its content.
bool exercise_file_unread(const ExerciseFault& fault);

// The fault as a sentence in `language`, naming the file and the line.
std::string exercise_fault_text(const ExerciseFault& fault, const std::string& file_name, int language);

// The exercise files of the data folder, sorted by name.
std::vector<std::filesystem::path> exercise_files(const std::filesystem::path& data_dir);

}  // namespace velorin
