// Replacing a file through a temporary one, as the levels file and the
// student route are saved, on each platform's own calls.

#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_folder.h"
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

// Saving the levels of a run that changed nothing must cost no write and no
// flush to the disk; a change of the same length is still written.
TEST(ReplaceFile, AFileThatHoldsTheContentAlreadyIsNotWrittenAgain) {
    testing::TempFolder root;
    const fs::path file = folder_of_inaki(root) / "NIVELES.txt";
    ASSERT_EQ(replace_file(file, "4400,45,0\r\n"), std::nullopt);
    const auto long_ago = fs::last_write_time(file) - std::chrono::hours(24);
    fs::last_write_time(file, long_ago);
    ASSERT_EQ(replace_file(file, "4400,45,0\r\n"), std::nullopt);
    EXPECT_EQ(fs::last_write_time(file), long_ago) << "the same bytes are left where they are";
    ASSERT_EQ(replace_file(file, "4400,45,1\r\n"), std::nullopt);
    EXPECT_EQ(testing::read_whole_file(file), "4400,45,1\r\n");
    EXPECT_NE(fs::last_write_time(file), long_ago);
    ASSERT_EQ(replace_file(file, "4400,45,1"), std::nullopt) << "a shorter content";
    EXPECT_EQ(testing::read_whole_file(file), "4400,45,1");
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

// A file its owner made read-only is a lock: the save is refused and the file
// stays as it was, read-only. Whatever stands at the older fixed temporary
// name (a planted file) is never written through.
TEST(ReplaceFile, AWriteProtectedFileIsLeftAsItIs) {
    testing::TempFolder root;
    const fs::path folder = folder_of_inaki(root);
    const fs::path file = folder / "NIVELES.txt";
    std::ofstream(file, std::ios::binary) << "1000,10,2\r\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto failure = replace_file(file, "4400,45,0\r\n");
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(testing::read_whole_file(file), "1000,10,2\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, AFileAtTheOldTemporaryNameIsNotWritten) {
    testing::TempFolder root;
    root.write("NIVELES.txt.tmp", "someone else's");
    ASSERT_EQ(replace_file(root.path() / "NIVELES.txt", "4400,45,0\r\n"), std::nullopt);
    EXPECT_EQ(root.read("NIVELES.txt.tmp"), "someone else's");
    EXPECT_EQ(root.read("NIVELES.txt"), "4400,45,0\r\n");
}

TEST(ReplaceFile, OnlyOurOwnTemporaryFilesAreRemovedAtStart) {
    struct Case {
        std::string name;
        enum { File, Link, Folder } kind;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".NIVELES.txt.0123abcd.tmp", Case::File, true},
        {".Recorrido alumno.txt.89ef0a1b.tmp", Case::File, true},
        // The fixed names of older releases, a planted link among them: the
        // link goes, the file it names stays.
#ifndef _WIN32
        {"NIVELES.txt.tmp", Case::Link, true},
#endif
        {"Recorrido alumno.txt.tmp", Case::File, true},
        {".NIVELES.txt.0123abcd.tmp.keep", Case::File, false},
        {".NIVELES.txt.0123ABCD.tmp", Case::File, false},
        {".NIVELES.txt.0123abc.tmp", Case::File, false},
        {".NIVELES.txt.0123abcd.tmp", Case::Folder, false},
        {".Recorrido1.txt.0123abcd.tmp", Case::File, false},  // a file we never write
        {".ensayo.xlsx.0123abcd.tmp", Case::File, false},     // an export is the user's
        {"NIVELES.txt.damaged", Case::File, false},
        {"NIVELES.txt", Case::File, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        folder.write("victim.txt", "victim");
        const fs::path path = folder.path() / c.name;
        switch (c.kind) {
            case Case::File: folder.write(c.name, "left"); break;
            case Case::Link: fs::create_symlink("victim.txt", path); break;
            case Case::Folder: fs::create_directory(path); break;
        }
        remove_data_folder_leftovers(folder.path());
        EXPECT_EQ(!fs::exists(fs::symlink_status(path)), c.removed);
        EXPECT_EQ(folder.read("victim.txt"), "victim");
    }
}

}  // namespace
}  // namespace velorin
