#include "app/data_folder.h"

#include <system_error>

#include "app/language.h"
#include "app/levels_file.h"
#include "app/replace_file.h"
#include "routes/route_files.h"
#include "texts/messages.h"

namespace velorin {

namespace fs = std::filesystem;

DataFolderChoice choose_data_folder(const std::optional<fs::path>& override_dir, const fs::path& executable_dir,
                                    const fs::path& installed_defaults_dir,
                                    const std::optional<std::string>& xdg_data_home,
                                    const std::optional<std::string>& home) {
    std::error_code ec;
    if (override_dir) return {*override_dir, {}};
    if (fs::exists(executable_dir / kLevelsFileName, ec)) return {executable_dir, {}};

    fs::path base;
    if (xdg_data_home && !xdg_data_home->empty())
        base = *xdg_data_home;
    else if (home && !home->empty())
        base = fs::path(*home) / ".local" / "share";
    else
        return {executable_dir, "no home folder is set (HOME)"};
    fs::path folder = base / "velorin";

    fs::create_directories(folder, ec);
    if (ec) return {folder, ec.message()};
    // First run: copy the defaults without overwriting what the user has.
    // Installed under ~/.local, the defaults are the per-user folder itself.
    const bool defaults_are_the_folder = fs::equivalent(installed_defaults_dir, folder, ec);
    if (!defaults_are_the_folder && fs::is_directory(installed_defaults_dir, ec)) {
        fs::copy(installed_defaults_dir, folder, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
        if (ec) return {folder, ec.message()};
    }
    return {folder, {}};
}

int data_folder_language(std::string_view english_language_name, const fs::path& folder) {
    std::error_code ec;
    return choose_language(english_language_name, fs::exists(folder / kBasqueMarkerFileName, ec));
}

std::optional<FolderProblem> data_folder_problem(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return FolderProblem{FolderProblem::Kind::Unreadable, ec.message()};
    if (!fs::exists(status)) return FolderProblem{FolderProblem::Kind::Missing, {}};
    if (!fs::is_directory(status)) return FolderProblem{FolderProblem::Kind::NotAFolder, {}};
    // Listing the folder needs read permission, reaching its files search
    // permission: both are tried as the program will use them.
    fs::directory_iterator listing(folder, ec);
    if (!ec) (void)fs::status(folder / kLevelsFileName, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return FolderProblem{FolderProblem::Kind::Unreadable, ec.message()};
    return std::nullopt;
}

std::string data_folder_message(const fs::path& folder, const FolderProblem& problem, int language) {
    std::string what;
    switch (problem.kind) {
        case FolderProblem::Kind::Missing: what = message_text("data_folder_missing", language); break;
        case FolderProblem::Kind::NotAFolder: what = message_text("data_folder_not_a_folder", language); break;
        case FolderProblem::Kind::Unreadable:
        case FolderProblem::Kind::NotPrepared: what = problem.reason; break;
    }
    return message_text("data_folder_unusable", language, {{"folder", folder.string()}, {"problem", what}});
}

void remove_data_folder_leftovers(const fs::path& folder) {
    remove_temporary_leftovers(folder, {kLevelsFileName, kStudentRouteFileName});
}

}  // namespace velorin
