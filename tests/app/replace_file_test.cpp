// Replacing a file through a temporary one, as the levels file and the
// student route are saved, on each platform's own calls.

#include "app/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// A user folder whose name is not in every code page, as on a lab PC in Bilbao.
fs::path folder_of_inaki(const testing::TempFolder& root) {
    const fs::path folder = root.path() / fs::path(u8"I\u00f1aki");
    fs::create_directories(folder);
    return folder;
}

TEST(ReplaceFile, TheNewContentReplacesTheOldAndNoTemporaryFileStays) {
    testing::TempFolder root;
    const fs::path file = folder_of_inaki(root) / "NIVELES.txt";
    ASSERT_EQ(replace_file(file, "4400,45,0\r\n"), std::nullopt) << "a new file";
    ASSERT_EQ(replace_file(file, "1000,10,2\r\n"), std::nullopt) << "over an existing one";
    EXPECT_EQ(testing::read_whole_file(file), "1000,10,2\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, AFailedReplacementSaysWhyAndLeavesWhatWasThere) {
    testing::TempFolder root;
    const fs::path target = folder_of_inaki(root) / "NIVELES.txt";
    fs::create_directories(target / "inside");  // a folder where the file should go
    const auto failure = replace_file(target, "4400,45,0\r\n");
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->empty());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
}

}  // namespace
}  // namespace velorin
