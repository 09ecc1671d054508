/*
 * Checks how the battery, fuel and language levels are written to and read from their one-line
 * file. Writing gives back an empty optional on success and a failure text otherwise, while
 * reading gives levels together with a problem code. The tests work on real files in temporary
 * folders, and cover damaged content, files that cannot be opened, setting a bad file aside and
 * writes that fail.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/levels_file.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

using testing::TempFolder;

TEST(LevelsFile, RoundTripsInTheFileForm) {
    TempFolder folder;
    const auto file = folder.path() / kLevelsFileName;
    ASSERT_FALSE(write_levels_file(file, {4400, 45, 0}));
    EXPECT_EQ(folder.read(kLevelsFileName), "4400,45,0\r\n");

    // The second write replaces the first one's line. Fractions appear only where needed: 22.5
    // keeps its decimal, 2640 gets none.
    ASSERT_FALSE(write_levels_file(file, {2640, 22.5f, 3}));
    EXPECT_EQ(folder.read(kLevelsFileName), "2640,22.5,3\r\n");
    const LevelsRead read = read_levels_file(file);
    EXPECT_EQ(read.problem, LevelsProblem::None);
    EXPECT_EQ(read.levels.battery_wh, 2640);
    EXPECT_EQ(read.levels.fuel_litres, 22.5f);
    EXPECT_EQ(read.levels.language, 3);

    ASSERT_FALSE(write_levels_file(file, {1234.567f, 0.1f, 1}));
    EXPECT_EQ(folder.read(kLevelsFileName), "1234.567,0.1,1\r\n");
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(LevelsFile, UnusableFilesGiveFullLevelsAndTheReason) {
    struct Case {
        const char* content;
        LevelsProblem problem;
    };
    // Form is judged before range. A language of 1.5 is not a whole number, so the line counts as
    // malformed, while 4400.5 is a proper number just above the 4400 Wh limit and 45.1 just above
    // the 45 litre one.
    const Case cases[] = {
        {"", LevelsProblem::NotThreeNumbers},
        {"4400,45\r\n", LevelsProblem::NotThreeNumbers},
        {"4400,45,0,1\r\n", LevelsProblem::NotThreeNumbers},
        {"4400,45,\r\n", LevelsProblem::NotThreeNumbers},
        {"full,45,0\r\n", LevelsProblem::NotThreeNumbers},
        {"4400,45,1.5\r\n", LevelsProblem::NotThreeNumbers},
        {"2000;30;0\r\n", LevelsProblem::NotThreeNumbers},
        {"4400.5,45,0\r\n", LevelsProblem::BatteryOutOfRange},
        {"-1,45,0\r\n", LevelsProblem::BatteryOutOfRange},
        {"2000,45.1,0\r\n", LevelsProblem::FuelOutOfRange},
        {"2000,30,5\r\n", LevelsProblem::LanguageOutOfRange},
        // A whole number too large for any integer is still whole, and out of range.
        {"2000,30,1e300\r\n", LevelsProblem::LanguageOutOfRange},
        {"2000,30,-5e12\r\n", LevelsProblem::LanguageOutOfRange},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write(kLevelsFileName, c.content);
        const LevelsRead read = read_levels_file(folder.path() / kLevelsFileName);
        EXPECT_EQ(read.problem, c.problem) << c.content;
        // The fallback is the full 4400 Wh and 45 litres even when the battery field itself was
        // good, as in "2000,45.1,0".
        EXPECT_EQ(read.levels.battery_wh, 4400) << c.content;  // never partly read
        EXPECT_EQ(read.levels.fuel_litres, 45) << c.content;
    }
    // Only the first 4 KiB are read: a line running past them is no levels
    // line, though it may start as one.
    const std::string past_the_limit = "2000,30,0" + std::string(5000, ' ') + "\r\n";
    // In the first content the line end comes after 9 + 5000 characters, beyond the 4096 that are
    // read, so the valid start must not be accepted. The second is one endless number.
    for (const std::string& content : {past_the_limit, std::string(300 * 1024, '4')}) {
        TempFolder folder;
        folder.write(kLevelsFileName, content);
        EXPECT_EQ(read_levels_file(folder.path() / kLevelsFileName).problem, LevelsProblem::NotThreeNumbers);
    }
    TempFolder folder;
    EXPECT_EQ(read_levels_file(folder.path() / kLevelsFileName).problem, LevelsProblem::Missing);
    // A folder under the file's name exists but cannot be read as a file, so the answer changes
    // from Missing to Unreadable.
    std::filesystem::create_directory(folder.path() / kLevelsFileName);
    EXPECT_EQ(read_levels_file(folder.path() / kLevelsFileName).problem, LevelsProblem::Unreadable);
}

TEST(LevelsFile, ReadsWhatEditorsAndCopiesLeave) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The byte mark is a literal of its own because a hex escape takes in all hex digits that
    // follow, and would swallow the 2000. The 100 KiB of junk do no harm here, since the first
    // line ends well inside the part that is read.
    const Case cases[] = {
        {"a UTF-8 mark", "\xEF\xBB\xBF" "2000,30,0\r\n"},
        {"LF alone", "2000,30,0\n"},
        {"no line end", "2000,30,0"},
        {"junk after the first line", "2000,30,0\r\n" + std::string(100 * 1024, 'x')},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write(kLevelsFileName, c.content);
        const LevelsRead read = read_levels_file(folder.path() / kLevelsFileName);
        EXPECT_EQ(read.problem, LevelsProblem::None) << c.what;
        EXPECT_EQ(read.levels.battery_wh, 2000) << c.what;
        EXPECT_EQ(read.levels.fuel_litres, 30) << c.what;
    }
}

TEST(LevelsFile, ADamagedFileIsKeptAsideUnderAFreeName) {
    TempFolder folder;
    const auto file = folder.path() / kLevelsFileName;
    // With the plain .damaged name taken, the next free one ends in .2, and the earlier copy is
    // not overwritten.
    folder.write("NIVELES.txt.damaged", "an earlier one");
    folder.write(kLevelsFileName, "garbage");
    const SetAside aside = set_aside_levels_file(file);
    EXPECT_EQ(aside.kept, folder.path() / "NIVELES.txt.damaged.2");
    EXPECT_EQ(folder.read("NIVELES.txt.damaged.2"), "garbage");
    EXPECT_EQ(folder.read("NIVELES.txt.damaged"), "an earlier one");
    EXPECT_FALSE(std::filesystem::exists(file));

    // A folder in its place is not a levels file of ours: it stays.
    std::filesystem::create_directory(file);
    // An empty kept path says that nothing was moved.
    EXPECT_TRUE(set_aside_levels_file(file).kept.empty());
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(LevelsFile, AFailedWriteLeavesTheOldFileIntact) {
    TempFolder folder;
    folder.write(kLevelsFileName, "1000,10,0\r\n");
    const auto file = folder.path() / kLevelsFileName;
    // A file without write permission is its owner's lock, even for root.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const auto failure = write_levels_file(file, {4400, 45, 0});
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->empty());
    EXPECT_EQ(folder.read(kLevelsFileName), "1000,10,0\r\n");

    // The writer does not create a missing parent folder; it reports a failure.
    EXPECT_TRUE(write_levels_file(folder.path() / "no-such-folder" / kLevelsFileName, {4400, 45, 0}));
}

}  // namespace
}  // namespace velorin
