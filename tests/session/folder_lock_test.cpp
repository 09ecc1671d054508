// The data folder's lock, on each platform's own calls: whatever a power cut
// or a hand left as velorin.lock, only a live holder keeps a copy out.

#include "session/folder_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using State = FolderLock::State;

// Taken, kept from a second taker while held, and free again once released.
void expect_one_holder_at_a_time(const fs::path& folder) {
    std::optional<FolderLock> first(std::in_place, folder);
    ASSERT_EQ(first->take(), State::Held);
    FolderLock second(folder);
    EXPECT_EQ(second.take(), State::InUse);
    first.reset();
    EXPECT_EQ(second.take(), State::Held) << "released with its holder";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "velorin.lock")));
}

TEST(FolderLock, TheFileGoesWithItsHolder) {
    testing::TempFolder data;
    std::optional<FolderLock> lock(std::in_place, data.path());
    ASSERT_EQ(lock->take(), State::Held);
    lock.reset();
    EXPECT_FALSE(fs::exists(fs::symlink_status(data.path() / "velorin.lock")));
}

TEST(FolderLock, WhatAPowerCutOrAHandLeftThereNeverBlocks) {
    struct Case {
        const char* what;
        std::function<void(const testing::TempFolder&)> leave;
    };
    const std::vector<Case> cases = {
        {"nothing", [](const testing::TempFolder&) {}},
        {"an empty file", [](const testing::TempFolder& f) { f.write("velorin.lock", ""); }},
        {"garbage", [](const testing::TempFolder& f) { f.write("velorin.lock", std::string("\0\xff\x01zz\n", 6)); }},
        // A recorded process number proves nothing: the system gives it again.
        {"the number of a process long gone",
         [](const testing::TempFolder& f) { f.write("velorin.lock", "1\nvelorin\nlab-pc-07\n"); }},
        {"an empty folder", [](const testing::TempFolder& f) { fs::create_directory(f.path() / "velorin.lock"); }},
        {"a read-only file",
         [](const testing::TempFolder& f) {
             f.write("velorin.lock", "4242\n");
             fs::permissions(f.path() / "velorin.lock", fs::perms::owner_read);
         }},
#ifndef _WIN32
        {"a dangling link",
         [](const testing::TempFolder& f) { fs::create_symlink(f.path() / "gone" / "x", f.path() / "velorin.lock"); }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder data;
        c.leave(data);
        expect_one_holder_at_a_time(data.path());
        EXPECT_FALSE(fs::exists(data.path() / "gone")) << "a link is not followed";
    }
}

#ifndef _WIN32
TEST(FolderLock, ALinkIsReplacedAndWhatItNamesIsLeftAsItIs) {
    testing::TempFolder data, elsewhere;
    elsewhere.write("notes.txt", "a teacher's notes");
    fs::create_symlink(elsewhere.path() / "notes.txt", data.path() / "velorin.lock");
    expect_one_holder_at_a_time(data.path());
    EXPECT_EQ(elsewhere.read("notes.txt"), "a teacher's notes");
}

// The system drops the lock of a process that dies, whatever it wrote.
TEST(FolderLock, AHolderKilledLeavesNoLockBehind) {
    testing::TempFolder data;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock(data.path());
        const char held = lock.take() == State::Held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t put = write(ready[1], &held, 1);
        for (;;) pause();
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(FolderLock(data.path()).take(), State::InUse);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(FolderLock(data.path()).take(), State::Held);
}
#endif

// Copies started together (a class double-clicking) on a folder where a
// power cut left a link or an empty folder: while one replaces it, the
// others must find the file it made and be kept out, not run without a lock
// nor take a lock of their own. Threads stand for the copies: each open of
// the lock file excludes the others, in one process as in several.
TEST(FolderLock, CopiesStartedTogetherOnALeftoverGetOneHolder) {
    constexpr int kCopies = 8;
    constexpr int kRounds = 20;
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> leftovers = {
        {"an empty folder", [](const fs::path& lock) { fs::create_directory(lock); }},
#ifndef _WIN32
        {"a dangling link", [](const fs::path& lock) { fs::create_symlink("gone", lock); }},
#endif
    };
    for (const auto& [what, leave] : leftovers) {
        SCOPED_TRACE(what);
        for (int round = 0; round < kRounds; ++round) {
            testing::TempFolder data;
            leave(data.path() / "velorin.lock");
            std::vector<std::unique_ptr<FolderLock>> copies;
            for (int i = 0; i < kCopies; ++i) copies.push_back(std::make_unique<FolderLock>(data.path()));
            std::vector<State> states(kCopies);
            std::atomic<bool> go{false};
            std::vector<std::thread> starts;
            for (int i = 0; i < kCopies; ++i) {
                starts.emplace_back([&, i] {
                    while (!go) std::this_thread::yield();
                    states[static_cast<std::size_t>(i)] = copies[static_cast<std::size_t>(i)]->take();
                });
            }
            go = true;
            for (std::thread& start : starts) start.join();
            ASSERT_EQ(std::count(states.begin(), states.end(), State::Held), 1) << "round " << round;
            ASSERT_EQ(std::count(states.begin(), states.end(), State::InUse), kCopies - 1) << "round " << round;
        }
    }
}

#ifndef _WIN32
// A holder releases only the file it holds: when a hand deleted it and a
// second copy made a new one meanwhile, the first one's end leaves that
// copy's lock in place.
TEST(FolderLock, AReleaseLeavesAnotherCopysFileInPlace) {
    testing::TempFolder data;
    std::optional<FolderLock> first(std::in_place, data.path());
    ASSERT_EQ(first->take(), State::Held);
    fs::remove(data.path() / "velorin.lock");
    FolderLock second(data.path());
    ASSERT_EQ(second.take(), State::Held);
    first.reset();
    EXPECT_TRUE(fs::is_regular_file(data.path() / "velorin.lock"));
    EXPECT_EQ(FolderLock(data.path()).take(), State::InUse);
}
#endif

TEST(FolderLock, WhereNoLockFileCanBeHadTheLockIsUnavailableNotInUse) {
    testing::TempFolder root;
    EXPECT_EQ(FolderLock(root.path() / "gone").take(), State::Unavailable) << "no folder";
    // A folder of that name with something in it is not ours to remove.
    fs::create_directory(root.path() / "velorin.lock");
    root.write("velorin.lock/kept.txt", "x");
    EXPECT_EQ(FolderLock(root.path()).take(), State::Unavailable);
    EXPECT_EQ(root.read("velorin.lock/kept.txt"), "x");
}

}  // namespace
}  // namespace velorin
