// The data folder's lock as velorin-sim takes it, on each platform's own calls.

#include "cli/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using State = FolderLock::State;

TEST(FolderLock, OneHolderAtATimeAndTheLockIsFreeAgainWhenItGoes) {
    testing::TempFolder data;
    // The optional lets reset() destroy the first holder in mid-test. Destruction is what gives
    // the lock up, so the second object, refused once, can then take it.
    std::optional<FolderLock> first(std::in_place, data.path());
    ASSERT_EQ(first->take(), State::Held);
    FolderLock second(data.path());
    EXPECT_EQ(second.take(), State::InUse);
    first.reset();
    EXPECT_EQ(second.take(), State::Held) << "released with its holder";
    EXPECT_TRUE(fs::exists(data.path() / "velorin.lock"));
}

TEST(FolderLock, AFolderThatTakesNoLockFileIsNotTakenForOneInUse) {
    testing::TempFolder root;
    // The folder "gone" is never created, so no lock file can be made in it. That has to read
    // differently from a lock held by someone else.
    FolderLock lock(root.path() / "gone");
    EXPECT_EQ(lock.take(), State::Unavailable);
}

}  // namespace
}  // namespace velorin
