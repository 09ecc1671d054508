/*
 * Feeds exercise texts to the parser and real files to the reader, and checks the exercise or the
 * fault that comes back. A result carries either a usable exercise or one fault, made of a reason
 * key and a line number, which exercise_fault_text turns into a message in each language. The file
 * tests work in temporary folders and cover what goes wrong before any line is parsed, as well as
 * the listing of the exercise folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "models/exercise_file.h"
#include "models/exercise_quantities.h"
#include "support/trainer_fixture.h"
#include "texts/messages.h"

namespace velorin {
namespace {

using testing::TempFolder;

// The smallest file accepted: a title, a text, and one goal with its goal_text. Leaving out any of
// the four is a fault.
constexpr const char* kSmallest =
    "title: T\n"
    "text: Do it.\n"
    "goal: speed_kmh >= 30\n"
    "goal_text: Reach 30\n";

// The text mixes what editors may leave in a file: a byte order mark, \r\n line ends, a comment, a
// blank line, a decimal comma, and comparisons with and without spaces around them.
TEST(ExerciseFile, ReadsEveryPartOfATeachersFile) {
    const ParsedExercise parsed = parse_exercise(
        "\xEF\xBB\xBF# a comment\r\n"
        "title: Eléctrico\r\n"
        "title.fr: Électrique\r\n"
        "text: First line\r\n"
        "\r\n"
        "text: second line\r\n"
        "battery: 55,5\r\n"
        "fuel: 20\r\n"
        "route: Recorrido1.txt\r\n"
        "goal: speed_kmh>=30 and engine_rpm = 0 for 5 s\r\n"
        "goal_text: Hold 30\r\n"
        "goal_text.en: Hold 30 km/h\r\n"
        "goal: at end l_per_100km < 4.5\r\n"
        "goal_text: Economy\r\n");
    ASSERT_FALSE(parsed.fault) << parsed.fault->problem << " line " << parsed.fault->line;
    const Exercise& e = parsed.exercise;
    EXPECT_EQ(e.title[0], "Eléctrico");
    EXPECT_EQ(e.title[1], "Électrique");  // its own text; the others take the common one
    EXPECT_EQ(e.title[4], "Eléctrico");
    // Repeated text lines are joined with a newline and the blank line between them adds nothing.
    // A repeated title, in contrast, is a fault.
    EXPECT_EQ(e.instructions[2], "First line\nsecond line");
    // The comma in 55,5 is read as a decimal sign, and the goal further down uses a point in 4.5,
    // so both are accepted.
    EXPECT_EQ(e.battery_percent, 55.5);
    EXPECT_EQ(e.fuel_litres, 20);
    EXPECT_EQ(e.route, "Recorrido1.txt");
    ASSERT_EQ(e.goals.size(), 2u);
    const Goal& hold = e.goals[0];
    // Lines are counted as an editor shows them, with the comment and the blank line included, so
    // that a fault can be found by its number.
    EXPECT_EQ(hold.line, 10);
    EXPECT_FALSE(hold.at_end);
    // The hold belongs to the goal as a whole, not to the last term: both conditions have to be
    // true together for 5 seconds.
    EXPECT_EQ(hold.hold_s, 5);
    ASSERT_EQ(hold.terms.size(), 2u);
    EXPECT_EQ(hold.terms[0].quantity, *find_quantity("speed_kmh"));
    EXPECT_EQ(hold.terms[0].comparison, Comparison::GreaterOrEqual);
    EXPECT_EQ(hold.terms[0].value, 30);
    EXPECT_EQ(hold.terms[1].comparison, Comparison::Equal);
    EXPECT_EQ(hold.text[3], "Hold 30 km/h");
    EXPECT_EQ(hold.text[0], "Hold 30");
    EXPECT_TRUE(e.goals[1].at_end);
    EXPECT_EQ(e.goals[1].terms[0].value, 4.5);
}

TEST(ExerciseFile, AFaultyFileIsRefusedNamingItsLineAndReason) {
    // A line of 0 means that the fault is something absent from the whole file, so there is no
    // line to point at.
    struct Case {
        std::string text;
        int line;
        const char* problem;
    };
    const std::string title = "title: T\ntext: I\n";
    const Case cases[] = {
        {title + "goal speed_kmh > 1\n", 3, "exercise_no_colon"},
        {title + "colour: red\n", 3, "exercise_unknown_key"},
        {title + "title.de: Titel\n", 3, "exercise_unknown_key"},
        {title + "battery.es: 50\n", 3, "exercise_unknown_key"},
        {title + "title: Again\n", 3, "exercise_repeated"},
        {title + "battery:\n", 3, "exercise_empty_value"},
        {title + "battery: half\n", 3, "exercise_not_a_number"},
        {title + "battery: 120\n", 3, "exercise_out_of_range"},
        {title + "fuel: 46\n", 3, "exercise_out_of_range"},
        {title + "route: ../NIVELES.txt\n", 3, "exercise_route_name"},
        {title + "goal_text: before its goal\n", 3, "exercise_goal_text_first"},
        {title + "goal: speed > 30\n", 3, "exercise_unknown_quantity"},
        {title + "goal: speed_kmh 30\n", 3, "exercise_comparison_expected"},
        {title + "goal: speed_kmh >= fast\n", 3, "exercise_not_a_number"},
        {title + "goal: speed_kmh >=\n", 3, "exercise_condition_incomplete"},
        {title + "goal: speed_kmh >= 30 or ev_mode = 1\n", 3, "exercise_condition_extra"},
        {title + "goal: speed_kmh >= 30 for 5 s now\n", 3, "exercise_condition_extra"},
        {title + "goal: speed_kmh >= 30 for -1\n", 3, "exercise_out_of_range"},
        {title + "goal: at end speed_kmh >= 30 for 5\n", 3, "exercise_hold_at_end"},
        {title + "goal: speed_kmh > 1\ngoal_text: a\ngoal_text: b\n", 5, "exercise_repeated"},
        {title + "text.es: \xC3\x28\n", 3, "exercise_not_utf8"},
        {"text: I\ngoal: speed_kmh > 1\ngoal_text: a\n", 0, "exercise_missing_title"},
        {"title.es: T\ntext: I\ngoal: speed_kmh > 1\ngoal_text: a\n", 0, "exercise_missing_title"},
        {"title: T\ngoal: speed_kmh > 1\ngoal_text: a\n", 0, "exercise_missing_text"},
        {title, 0, "exercise_no_goals"},
        {title + "goal: speed_kmh > 1\ngoal_text.es: a\n", 3, "exercise_missing_goal_text"},
    };
    for (const Case& c : cases) {
        const ParsedExercise parsed = parse_exercise(c.text);
        ASSERT_TRUE(parsed.fault) << c.text;
        EXPECT_EQ(parsed.fault->problem, c.problem) << c.text;
        EXPECT_EQ(parsed.fault->line, c.line) << c.text;
        // Every reason reads as a sentence in each language.
        for (int language = 0; language < kLanguageCount; ++language) {
            const std::string text = exercise_fault_text(*parsed.fault, "mine.txt", language);
            EXPECT_NE(text.find("mine.txt"), std::string::npos) << text;
            // A brace left in the message would be a placeholder that was not filled in.
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
            if (c.line) {
                EXPECT_NE(text.find(std::to_string(c.line)), std::string::npos) << text;
            }
        }
    }
    std::string six_goals = title;
    for (int g = 0; g < 6; ++g) six_goals += "goal: speed_kmh > 1\ngoal_text: g\n";
    const ParsedExercise parsed = parse_exercise(six_goals);
    ASSERT_TRUE(parsed.fault);
    EXPECT_EQ(parsed.fault->problem, "exercise_too_many_goals");
    EXPECT_EQ(parsed.fault->line, 13);
}

TEST(ExerciseFile, AFileThatCannotBeReadIsRefusedWhole) {
    TempFolder folder;
    EXPECT_EQ(read_exercise_file(folder.path() / "none.txt").fault->problem, "exercise_missing");
    // The padding is one long comment line after a valid exercise, so size is the only reason to
    // refuse the file.
    folder.write("big.txt", std::string(kSmallest) + std::string(kMostExerciseFileBytes, '#'));
    const ParsedExercise big = read_exercise_file(folder.path() / "big.txt");
    ASSERT_TRUE(big.fault);
    EXPECT_EQ(big.fault->problem, "exercise_too_large");
    EXPECT_TRUE(exercise_file_unread(*big.fault));
    // A folder with a .txt name does exist, so it has to be reported as unreadable and not as
    // missing.
    std::filesystem::create_directory(folder.path() / "folder.txt");
    EXPECT_EQ(read_exercise_file(folder.path() / "folder.txt").fault->problem, "exercise_unreadable");
    folder.write("good.txt", kSmallest);
    EXPECT_FALSE(read_exercise_file(folder.path() / "good.txt").fault);
}

TEST(ExerciseFile, TheFolderListsItsTextFilesByName) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / kExerciseFolderName);
    // Created out of order, so that the sorted result cannot come from the order of creation, and
    // with one file of another extension that must be left out.
    for (const char* name : {"b.txt", "a.txt", "notes.md"})
        std::ofstream(folder.path() / kExerciseFolderName / name) << kSmallest;
    // Takes the parent folder and adds kExerciseFolderName itself. Where there is no such folder
    // the list is empty.
    const auto files = exercise_files(folder.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "a.txt");
    EXPECT_EQ(files[1].filename(), "b.txt");
    EXPECT_TRUE(exercise_files(folder.path() / "nowhere").empty());
}

}  // namespace
}  // namespace velorin
