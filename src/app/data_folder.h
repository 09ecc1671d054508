#pragma once
// The folder that stands "beside the program": the levels file, the route
// files, the Basque marker and the help documents.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The data folder's folder of session logs, and of the tests kept because
// nobody exported them (recording/keep_unexported.h).
inline constexpr const char* kSessionsFolderName = "sessions";

// The student's own route, and the results of every exercise done.
inline constexpr const char* kStudentRouteFileName = "Recorrido alumno.txt";
inline constexpr const char* kExerciseResultsFileName = "Resultados ejercicios.csv";

// Held in the data folder while a copy of the program (or a run of
// velorin-sim) uses it: one panel, one levels file.
inline constexpr const char* kInstanceLockName = "velorin.lock";

// The language of messages about `folder` before the program has started:
// the user's, or Basque when the folder holds the marker file.
int data_folder_language(std::string_view english_language_name, const std::filesystem::path& folder);

// Why a folder named by the user cannot serve as the data folder.
struct FolderProblem {
    enum class Kind { Missing, NotAFolder, Unreadable, NotPrepared };
    Kind kind = Kind::Missing;
    std::string reason;  // the system's words, for Unreadable and NotPrepared
};

// Nothing when `folder` is a folder whose files can be reached.
std::optional<FolderProblem> data_folder_problem(const std::filesystem::path& folder);

// The message that ends the program at start: the folder and its problem.
std::string data_folder_message(const std::filesystem::path& folder, const FolderProblem& problem, int language);

// The files the program writes in the data folder, whose temporary files a
// run cut short may have left there (removed at start, under the lock).
void remove_data_folder_leftovers(const std::filesystem::path& folder);

}  // namespace velorin
