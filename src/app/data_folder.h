#pragma once
// The folder that stands "beside the program": the levels file, the route
// files, the Basque marker and the help documents.

#include <filesystem>
#include <optional>
#include <string>

namespace velorin {

struct DataFolderChoice {
    std::filesystem::path folder;
    std::string problem;  // why the folder could not be prepared; empty when fine
};

// --data-dir wins; then the executable's folder when it holds the levels
// file (build tree, portable install); then the per-user folder
// ($XDG_DATA_HOME/velorin, by default ~/.local/share/velorin; on Windows
// %APPDATA%\Velorin), filled on its first use from the installed defaults.
DataFolderChoice choose_data_folder(const std::optional<std::filesystem::path>& override_dir,
                                    const std::filesystem::path& executable_dir,
                                    const std::filesystem::path& installed_defaults_dir,
                                    const std::optional<std::string>& xdg_data_home,
                                    const std::optional<std::string>& home);

}  // namespace velorin
