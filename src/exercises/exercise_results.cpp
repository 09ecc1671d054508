/*
 * Builds the lines of the class's results file, appends to it and reads it back. Header and result
 * lines have the same columns: five fixed ones, then two for each possible goal. Appending reads
 * the whole file, adds the line in memory and replaces the file; both directions share one size
 * limit.
 */
#include "exercises/exercise_results.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "files/read_limited.h"
#include "files/replace_file.h"
#include "recording/csv_export.h"
#include "recording/csv_reader.h"
#include "texts/messages.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

// Years of a class's lines; a file beyond it is not one the program wrote.
constexpr size_t kMostResultsBytes = 16u << 20;

// Fields are padded with zeros, so month 3 is written 03 and the texts sort in order of time.
std::string date_time_text(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

LimitedRead read_results(const fs::path& file) { return read_at_most(file, kMostResultsBytes, Beyond::Refuse); }

}  // namespace

// The words don't depend on the language, so lines written under different languages read alike.
const char* ending_word(ExerciseEnding ending) {
    switch (ending) {
        case ExerciseEnding::AllMet: return "all_met";
        case ExerciseEnding::GivenUp: return "given_up";
        case ExerciseEnding::Finished: return "finished";
    }
    return "";
}

const char* goal_result_word(bool met) { return met ? "met" : "missed"; }

std::string exercise_results_header() {
    std::vector<std::string> fields{"date_time", "student", "exercise", "title", "ending"};
    for (size_t g = 1; g <= kMostGoals; ++g) {
        fields.push_back("goal_" + std::to_string(g));
        fields.push_back("figure_" + std::to_string(g));
    }
    return csv_line(fields);
}

// The language is used as an index into the titles, so it must be a valid one.
std::string exercise_result_line(const ExerciseRun& run, const LocalTime& when, int language) {
    std::vector<std::string> fields{date_time_text(when), run.student, run.file_name,
                                    run.exercise.title[static_cast<size_t>(language)],
                                    run.ending ? ending_word(*run.ending) : ""};
    // Places beyond the exercise's own goals get two empty fields, which keeps the columns
    // aligned: with 2 goals, the pairs from the third on are empty. The figure uses a decimal
    // point in any language.
    for (size_t g = 0; g < kMostGoals; ++g) {
        if (g < run.goals.size()) {
            fields.emplace_back(goal_result_word(run.goals[g].met));
            fields.push_back(goal_figure_text(run.exercise.goals[g], run.goals[g], '.'));
        } else {
            fields.emplace_back();
            fields.emplace_back();
        }
    }
    return csv_line(fields);
}

std::optional<std::string> append_exercise_result(const fs::path& data_dir, const std::string& line) {
    const fs::path file = data_dir / kExerciseResultsFileName;
    const LimitedRead read = read_results(file);
    std::string bytes;
    // A missing file is normal for the first result. Any other read error, or a file over the
    // limit, returns before anything is written, so existing results aren't replaced by a partial
    // copy.
    if (read.error && *read.error != ENOENT) return std::generic_category().message(*read.error);
    if (read.longer) return std::generic_category().message(EFBIG);
    bytes = read.error ? std::string() : read.bytes;
    if (bytes.empty()) bytes = exercise_results_header();
    else if (bytes.back() != '\n') bytes += "\r\n";
    bytes += line;
    return replace_file(file, bytes);
}

ExerciseResults read_exercise_results(const fs::path& data_dir, int language) {
    const fs::path file = data_dir / kExerciseResultsFileName;
    ExerciseResults out;
    const LimitedRead read = read_results(file);
    // Tested before the other errors, so that a class without results yet gets an empty list
    // instead of a problem.
    if (read.error == ENOENT) return out;
    if (read.error || read.longer) {
        const std::string reason = std::generic_category().message(read.error ? *read.error : EFBIG);
        out.problem = message_text("exercise_results_unreadable", language, {{"file", file.string()}, {"reason", reason}});
        return out;
    }
    SheetOrProblem sheet = csv_rows(read.bytes, language);
    if (sheet.problem) {
        out.problem = message_text("exercise_results_unreadable", language,
                                   {{"file", file.string()}, {"reason", *sheet.problem}});
        return out;
    }
    // Starts at 1 to leave out the header; a file without rows gives an empty list.
    for (size_t r = 1; r < sheet.rows.size(); ++r) out.rows.push_back(std::move(sheet.rows[r]));
    return out;
}

}  // namespace velorin
