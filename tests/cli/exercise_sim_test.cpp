// velorin-sim running the shipped exercises: each one's scenario meets every
// goal, doing nothing meets none, and the class's results file gets a line
// per exercise.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "models/exercise_file.h"
#include "exercises/exercise_results.h"
#include "support/run_process.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const fs::path kShipped = fs::path(VELORIN_DATA_DIR) / kExerciseFolderName;
// Holds one scenario per shipped exercise, under the exercise's own file name; the tests pair them
// by that name.
const fs::path kScenarios = fs::path(VELORIN_FIXTURES_DIR) / "exercises";

// One run of velorin-sim with an exercise, in a data folder of its own. The constructor does the
// whole run and waits for it, so the members already hold the outcome when a test first looks at
// them.
struct ExerciseSim {
    TempFolder data;
    int status = -1;
    std::string messages, errors;

    ExerciseSim(const fs::path& exercise, const std::string& scenario, std::vector<std::string> extra = {}) {
        // Only the levels and one route are copied, so a results file found afterwards was written
        // by this run.
        for (const char* name : {"NIVELES.txt", "Recorrido5.txt"})
            fs::copy_file(fs::path(VELORIN_DATA_DIR) / name, data.path() / name);
        data.write("scenario.txt", scenario);
        // The locale is fixed because the tests look for Spanish texts in the errors, whatever the
        // machine's own language is.
        std::vector<std::string> args{VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                      (data.path() / "scenario.txt").string(), "--no-trace", "--messages",
                                      (data.path() / "messages.txt").string(), "--locale", "es_ES",
                                      "--check-invariants", "--exercise", exercise.string()};
        // Extra options come after the fixed ones and add to them; the scenario and exercise
        // options are always present.
        args.insert(args.end(), extra.begin(), extra.end());
        status = testing::run_process(args, (data.path() / "errors.txt").string());
        messages = testing::read_whole_file(data.path() / "messages.txt");
        errors = testing::read_whole_file(data.path() / "errors.txt");
    }
    // The exercise's lines of the messages file, each split at its tabs.
    std::vector<std::vector<std::string>> goal_lines() const {
        std::vector<std::vector<std::string>> lines;
        std::istringstream in(messages);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream f(line);
            // Reading up to each tab yields no field after a final tab, so a line with an empty
            // last column comes out one field short. The callers' check for six fields catches
            // that.
            for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
            // The second field is the kind of message. The size is tested first, since a line
            // without tabs has no second field.
            if (fields.size() > 1 && fields[1] == "exercise") lines.push_back(fields);
        }
        return lines;
    }
    std::string results() const { return testing::read_whole_file(data.path() / kExerciseResultsFileName); }
};

std::vector<fs::path> shipped_exercises() { return exercise_files(VELORIN_DATA_DIR); }

TEST(ShippedExercises, SixAreWrittenInEveryLanguage) {
    const auto files = shipped_exercises();
    ASSERT_EQ(files.size(), 6u);
    for (const fs::path& file : files) {
        const ParsedExercise parsed = read_exercise_file(file);
        // The fault text is built only when the assertion fails, that is, when there is a fault to
        // dereference.
        ASSERT_FALSE(parsed.fault) << exercise_fault_text(*parsed.fault, file.filename().string(), 3);
        const Exercise& e = parsed.exercise;
        // Each language has its own text, not another's.
        std::vector<const LanguageTexts*> texts{&e.title, &e.instructions};
        // The list holds pointers into the parsed exercise, which lives until the end of this
        // pass.
        for (const Goal& goal : e.goals) texts.push_back(&goal.text);
        for (const LanguageTexts* t : texts)
            for (size_t a = 0; a < kLanguageCount; ++a)
                for (size_t b = a + 1; b < kLanguageCount; ++b) EXPECT_NE((*t)[a], (*t)[b]) << file;
        EXPECT_TRUE(fs::exists(kScenarios / file.filename())) << "no scenario meets " << file;
    }
}

TEST(ShippedExercises, EachScenarioMeetsEveryGoal) {
    for (const fs::path& file : shipped_exercises()) {
        const std::string name = file.filename().string();
        const ExerciseSim run(file, testing::read_whole_file(kScenarios / name), {"--student", "Ane Etxeberria"});
        ASSERT_EQ(run.status, 0) << name << ": " << run.errors;
        const auto lines = run.goal_lines();
        // The exercise file is read again for its number of goals, so that a goal without a line
        // in the messages is noticed.
        ASSERT_EQ(lines.size(), read_exercise_file(file).exercise.goals.size()) << name << "\n" << run.messages;
        for (size_t g = 0; g < lines.size(); ++g) {
            // The fields are time, kind, exercise file, goal number counted from 1, verdict and
            // the goal's figure. The size must be asserted before they are indexed.
            ASSERT_EQ(lines[g].size(), 6u) << run.messages;
            EXPECT_EQ(lines[g][2], name);
            EXPECT_EQ(lines[g][3], std::to_string(g + 1));
            EXPECT_EQ(lines[g][4], "met") << name << " goal " << g + 1;
            EXPECT_FALSE(lines[g][5].empty());
        }
        // Every goal met ends the exercise then, before the scenario's end.
        const std::string results = run.results();
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the file begins with the header.
        EXPECT_EQ(results.rfind(exercise_results_header(), 0), 0u) << results;
        EXPECT_NE(results.find(",Ane Etxeberria," + name + ","), std::string::npos) << results;
        EXPECT_NE(results.find(",all_met,met,"), std::string::npos) << results;
        EXPECT_EQ(results.find("missed"), std::string::npos) << results;
    }
}

TEST(ShippedExercises, DoingNothingMeetsNoGoal) {
    // The panel at rest for two minutes, the car never switched on.
    const std::string idle = "0 panel 2.5 2.5 2.85 2.85 0\n120000 end\n";
    for (const fs::path& file : shipped_exercises()) {
        const std::string name = file.filename().string();
        const ExerciseSim run(file, idle);
        ASSERT_EQ(run.status, 0) << name << ": " << run.errors;
        const auto lines = run.goal_lines();
        // Without a line to judge, the loop below would pass without having checked anything.
        ASSERT_FALSE(lines.empty()) << name;
        for (const auto& line : lines) {
            EXPECT_EQ(line[0], "120000");  // judged at the end: the program's shutdown
            EXPECT_EQ(line[4], "missed") << name << " goal " << line[3] << " figure " << line[5];
        }
        // The run ended because the scenario did, so the reason is "finished" where a full success
        // has "all_met".
        EXPECT_NE(run.results().find(",finished,missed,"), std::string::npos) << run.results();
    }
}

TEST(ShippedExercises, TheClassResultsFileGrowsByALinePerExercise) {
    // Both runs share this one folder, which is why ExerciseSim, with a new folder each time, does
    // not serve here.
    TempFolder data;
    fs::copy_file(fs::path(VELORIN_DATA_DIR) / "NIVELES.txt", data.path() / "NIVELES.txt");
    data.write("scenario.txt", "0 panel 2.5 2.5 2.85 2.85 0\n1000 end\n");
    const auto files = shipped_exercises();
    for (const fs::path& file : {files[0], files[4]})
        ASSERT_EQ(testing::run_process({VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                        (data.path() / "scenario.txt").string(), "--no-trace", "--messages",
                                        (data.path() / "messages.txt").string(), "--exercise", file.string(),
                                        "--student", "Luis, \"el rapido\""}),
                  0);
    const std::string results = testing::read_whole_file(data.path() / kExerciseResultsFileName);
    std::istringstream lines(results);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // Two runs give three lines: the header is written once and the second run only appends its
    // own line.
    ASSERT_EQ(all.size(), 3u) << results;
    EXPECT_NE(all[1].find(files[0].filename().string()), std::string::npos);
    EXPECT_NE(all[2].find(files[4].filename().string()), std::string::npos);
    // The name holds a comma and quotes, so as a CSV field it is wrapped in quotes and its inner
    // ones are doubled.
    EXPECT_NE(all[2].find(",\"Luis, \"\"el rapido\"\"\","), std::string::npos) << all[2];
    // No temporary file may be left in the folder once the runs are over.
    for (const fs::directory_entry& entry : fs::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
}

TEST(ExerciseOption, AFaultyOrMissingFileEndsTheRunNamingIt) {
    TempFolder files;
    // The fault is the ">>" on the third line, and the message must give that line number.
    files.write("faulty.txt", "title: T\ntext: I\ngoal: speed_kmh >> 3\ngoal_text: g\n");
    const ExerciseSim faulty(files.path() / "faulty.txt", "0 end\n");
    EXPECT_EQ(faulty.status, 2);
    EXPECT_NE(faulty.errors.find("faulty.txt: en la línea 3"), std::string::npos) << faulty.errors;
    // A run refused at the start records nothing for the class.
    EXPECT_FALSE(fs::exists(faulty.data.path() / kExerciseResultsFileName));

    // A file that is not there gives status 1, while one that cannot be understood gives 2.
    const ExerciseSim missing(files.path() / "none.txt", "0 end\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("none.txt: el archivo no existe"), std::string::npos) << missing.errors;

    // The constructor passes --scenario as well, so it is the added --replay that clashes with
    // --exercise. The faulty file also ends with status 2, so only the message tells the two
    // refusals apart.
    const ExerciseSim student_alone(files.path() / "faulty.txt", "0 end\n", {"--replay", "x"});
    EXPECT_EQ(student_alone.status, 2);
    EXPECT_NE(student_alone.errors.find("--exercise goes with --scenario"), std::string::npos)
        << student_alone.errors;
}

}  // namespace
}  // namespace velorin
