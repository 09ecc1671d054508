#include "app/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "app/language.h"
#include "app/levels_file.h"
#include "files/replace_file.h"
#include "files/utf8_path.h"
#include "texts/messages.h"

namespace velorin {

namespace fs = std::filesystem;

namespace {

// Copies what `to` lacks of the tree `from`, never overwriting a file. (On
// Windows the C++ library's recursive copy refuses an existing target folder,
// and its copy_file an existing target even when told to skip it.)
void copy_missing_files(const fs::path& from, const fs::path& to, std::error_code& ec) {
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Named by the entry's own path below `from`, not by where a link
        // leads, so that every copy lands inside `to`.
        const fs::path target = to / it->path().lexically_relative(from);
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else if (!ec && !fs::exists(target, ec) && !ec) {
            fs::copy_file(it->path(), target, ec);
        }
        if (ec) return;
    }
}

}  // namespace

DataFolderChoice choose_data_folder(const std::optional<fs::path>& override_dir, const fs::path& executable_dir,
                                    const fs::path& installed_defaults_dir,
                                    const std::optional<std::string>& xdg_data_home,
                                    const std::optional<std::string>& home) {
    std::error_code ec;
    if (override_dir) return {*override_dir, {}};
    if (fs::exists(executable_dir / kLevelsFileName, ec)) return {executable_dir, {}};

#ifdef _WIN32
    // Windows keeps each user's program data in the roaming application data
    // folder (C:\Users\<name>\AppData\Roaming), whatever HOME says.
    (void)xdg_data_home;
    (void)home;
    const wchar_t* appdata = _wgetenv(L"APPDATA");
    if (appdata == nullptr || *appdata == L'\0') return {executable_dir, "no application data folder is set (APPDATA)"};
    fs::path folder = fs::path(appdata) / "Velorin";
#else
    fs::path base;
    if (xdg_data_home && !xdg_data_home->empty())
        base = *xdg_data_home;
    else if (home && !home->empty())
        base = fs::path(*home) / ".local" / "share";
    else
        return {executable_dir, "no home folder is set (HOME)"};
    fs::path folder = base / "velorin";
#endif

    fs::create_directories(folder, ec);
    if (ec) return {folder, ec.message()};
    // First run: copy the defaults without overwriting what the user has.
    // Installed under ~/.local, the defaults are the per-user folder itself.
    const bool defaults_are_the_folder = fs::equivalent(installed_defaults_dir, folder, ec);
    if (!defaults_are_the_folder && fs::is_directory(installed_defaults_dir, ec)) {
        copy_missing_files(installed_defaults_dir, folder, ec);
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
    if (!fs::exists(status)) {
#ifdef _WIN32
        // Windows says "not found" for a path below a file, where the
        // system's reason is that the file is not a folder.
        for (fs::path up = folder.parent_path(); up.has_relative_path(); up = up.parent_path()) {
            const fs::file_status above = fs::status(up, ec);
            if (!fs::exists(above)) continue;
            if (!fs::is_directory(above))
                return FolderProblem{FolderProblem::Kind::Unreadable, std::generic_category().message(ENOTDIR)};
            break;
        }
#endif
        return FolderProblem{FolderProblem::Kind::Missing, {}};
    }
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
    return message_text("data_folder_unusable", language, {{"folder", utf8_of(folder)}, {"problem", what}});
}

void remove_data_folder_leftovers(const fs::path& folder) {
    remove_temporary_leftovers(folder, {kLevelsFileName, kStudentRouteFileName, kExerciseResultsFileName});
}

}  // namespace velorin
