#pragma once
// A recorded test that nobody exported is not lost when the program ends or
// a new set-up replaces it: it is saved as a workbook in the data folder's
// sessions/, named by the date and time it was set up
// (2026-03-02_10-15-00.xlsx; _2, _3, ... when that name is taken).

#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop.h"

namespace velorin {

class Trainer;

// Where the test set up at `set_up` is kept in `data_folder`: the first
// name not taken yet.
std::filesystem::path kept_test_path(const std::filesystem::path& data_folder, const LocalTime& set_up);

struct KeptTest {
    bool saved = false;
    std::string message;  // where it went, or why it could not go there
};

// Saves the recorded test if it holds samples no export has written;
// nothing when there is none.
std::optional<KeptTest> keep_unexported_test(Trainer& t);

}  // namespace velorin
