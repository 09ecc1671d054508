#pragma once
// Test export: the test table into a spreadsheet workbook chosen by the user.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop.h"

namespace velorin {

class Trainer;
class Recording;
namespace ui {
struct Grid;
}

// Writes the test's table below its title row into worksheet rows 1 on,
// columns A to P: the header rows all as text, then a row per sample, its
// numbers as the table shows them, the gear's letters as text. The workbook
// is written beside `path` and renamed over it, so a failure leaves any
// existing file as it was. Returns why it failed, in `language`.
std::optional<std::string> export_test_workbook(const Recording& recording, const std::filesystem::path& path,
                                                char decimal_separator, int language);

// The same for a grid of another window: rows `first_row` on into worksheet
// rows 1 on, rows before `first_numeric_row` all as text, then the cells
// that read as regional numbers as numbers, other texts as text, empty cells
// not at all.
std::optional<std::string> export_grid_workbook(const ui::Grid& table, const std::filesystem::path& path,
                                                char decimal_separator, int language, int first_row,
                                                int first_numeric_row);

// The dialog's file types of a workbook.
std::vector<FileFilter> workbook_filters(const Trainer& t);

// grafico.Command1: the dialog, the confirmation, the export, the messages.
void grafico_Command1_Click(Trainer& t);

}  // namespace velorin
