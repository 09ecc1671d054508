/*
 * Builds the folder a replay works in: removes the old one, copies the data folder's plain files
 * and its exercises, then lets prepare_replay_folder finish from the log's header. The removal has
 * to come first, or it would take the fresh copies with it. A failed removal, creation or copy
 * stops the work and comes back as text, which can leave the folder half filled.
 */
#include "session/replay_folder.h"

#include <system_error>

#include "app/data_folder.h"
#include "app/language.h"
#include "app/levels_file.h"
#include "files/utf8_path.h"
#include "models/exercise_file.h"

namespace velorin {

namespace fs = std::filesystem;

namespace {

// The exercises the lesson could start, as it read them.
std::optional<std::string> copy_exercises(const fs::path& data_folder, const fs::path& folder) {
    const fs::path from = data_folder / kExerciseFolderName, to = folder / kExerciseFolderName;
    std::error_code ec;
    // A data folder without exercises is no error; the replay then has none either.
    if (!fs::is_directory(from, ec)) return std::nullopt;
    fs::create_directory(to, ec);
    if (ec) return "cannot create " + utf8_of(to) + ": " + ec.message();
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        // Subfolders are skipped, so only the top level is copied.
        if (!entry.is_regular_file(ec)) continue;
        fs::copy_file(entry.path(), to / entry.path().filename(), ec);
        if (ec) return "cannot copy " + utf8_of(entry.path()) + ": " + ec.message();
    }
    return std::nullopt;
}

}  // namespace

fs::path replay_folder(const fs::path& data_folder, const fs::path& log) {
    // A log named lesson.txt gives lesson-replay, so replaying it again uses the same folder.
    return data_folder / kSessionsFolderName / (log.stem().string() + "-replay");
}

std::optional<std::string> make_replay_folder(const fs::path& data_folder, const fs::path& folder,
                                              const SessionHeader& header) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) return "cannot remove the earlier replay's " + utf8_of(folder) + ": " + ec.message();
    fs::create_directories(folder.parent_path(), ec);
    if (!ec) fs::create_directory(folder, ec);
    if (ec) return "cannot create " + utf8_of(folder) + ": " + ec.message();
    for (const auto& entry : fs::directory_iterator(data_folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The levels file and the marker must follow the header, not the data folder's present
        // state, and the lock file concerns only the copy that runs there.
        if (!entry.is_regular_file(ec) || name == kLevelsFileName || name == kBasqueMarkerFileName ||
            name == kInstanceLockName)
            continue;
        fs::copy_file(entry.path(), folder / name, ec);
        if (ec) return "cannot copy " + utf8_of(entry.path()) + ": " + ec.message();
    }
    if (auto problem = copy_exercises(data_folder, folder)) return problem;
    return prepare_replay_folder(folder, header);
}

}  // namespace velorin
