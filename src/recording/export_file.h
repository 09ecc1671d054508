#pragma once
// Writing a file the user chose: through a fresh temporary file beside it,
// renamed over it once complete, and the dialog, confirmation and messages
// that every export of the data windows shares.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop.h"

namespace velorin {

class Trainer;

// Writes the whole file at the path it is given; the reason it failed, in
// the language of the export, or nothing.
using FileWriter = std::function<std::optional<std::string>(const std::filesystem::path& temporary)>;

// Runs `write` on a new temporary file beside `path`, then renames it over
// `path`, so a failure leaves any existing file as it was and no temporary
// file behind. Returns why it failed, in `language`.
std::optional<std::string> export_file(const std::filesystem::path& path, int language, const FileWriter& write);

// export_file of a text made beforehand.
std::optional<std::string> export_bytes(const std::filesystem::path& path, const std::string& bytes, int language);

// The save dialog with `filters`, the "Seleccionó" confirmation, `export_to`
// on the chosen path, then the success message or the failure naming the
// file and the reason.
void export_through_dialog(Trainer& t, const std::vector<FileFilter>& filters,
                           std::function<std::optional<std::string>(const std::filesystem::path&)> export_to);

// Where the file dialogs of the data windows open.
std::string export_start_folder();

// The dialog's file types: one description and pattern pair, then all files.
std::vector<FileFilter> file_filters(const Trainer& t, const char* description_key, const std::string& pattern);

}  // namespace velorin
