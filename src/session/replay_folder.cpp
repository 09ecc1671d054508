#include "session/replay_folder.h"

#include <system_error>

#include "app/data_folder.h"
#include "app/language.h"
#include "app/levels_file.h"

namespace velorin {

namespace fs = std::filesystem;

fs::path replay_folder(const fs::path& data_folder, const fs::path& log) {
    return data_folder / kSessionsFolderName / (log.stem().string() + "-replay");
}

std::optional<std::string> make_replay_folder(const fs::path& data_folder, const fs::path& folder,
                                              const SessionHeader& header) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) return "cannot remove the earlier replay's " + folder.string() + ": " + ec.message();
    fs::create_directories(folder.parent_path(), ec);
    if (!ec) fs::create_directory(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    for (const auto& entry : fs::directory_iterator(data_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || name == kLevelsFileName || name == kBasqueMarkerFileName ||
            name == kInstanceLockName)
            continue;
        fs::copy_file(entry.path(), folder / name, ec);
        if (ec) return "cannot copy " + entry.path().string() + ": " + ec.message();
    }
    return prepare_replay_folder(folder, header);
}

}  // namespace velorin
