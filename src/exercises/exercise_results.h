#pragma once
// The class's results file in the data folder: one CSV line per exercise
// done (date and time, student, exercise, how it ended, each goal met or
// missed with its figure), appended through a temporary file so that a
// failure leaves the earlier results as they were.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/desktop.h"
#include "models/exercise_run.h"

namespace velorin {

// date_time, student, exercise, title, ending, then a result and a figure per goal.
inline constexpr size_t kResultsFixedColumns = 5;
inline constexpr size_t kResultsColumns = kResultsFixedColumns + 2 * kMostGoals;

// The words the file holds for an ending and a goal's result.
const char* ending_word(ExerciseEnding ending);
const char* goal_result_word(bool met);

// The header line and the line of an exercise that has ended (the title in
// `language`), fields as the C form writes numbers.
std::string exercise_results_header();
std::string exercise_result_line(const ExerciseRun& run, const LocalTime& when, int language);

// Appends `line` to the results file (the header first when the file is new);
// the reason it failed.
std::optional<std::string> append_exercise_result(const std::filesystem::path& data_dir, const std::string& line);

// The results file's rows without its header; nothing and no problem when
// there is no file yet.
struct ExerciseResults {
    std::vector<std::vector<std::string>> rows;
    std::optional<std::string> problem;  // in `language`
};
ExerciseResults read_exercise_results(const std::filesystem::path& data_dir, int language);

}  // namespace velorin
