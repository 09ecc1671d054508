#pragma once
// Test export: the test table into a spreadsheet workbook chosen by the user.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop.h"

namespace velorin {

class Trainer;
namespace ui {
struct Grid;
}

// Writes the table rows 1 to Rows - 1 into worksheet rows 1 on, columns A to
// P: rows 1 to 5 all as text, from row 6 the cells that read as regional
// numbers as numbers, other texts as text, empty cells not at all. The
// workbook is written beside `path` and renamed over it, so a failure leaves
// any existing file as it was. Returns why it failed, in `language`.
std::optional<std::string> export_test_table(const ui::Grid& table, const std::filesystem::path& path,
                                             char decimal_separator, int language);

// The same for any table: rows `first_row` on into worksheet rows 1 on,
// rows before `first_numeric_row` all as text.
std::optional<std::string> export_grid_workbook(const ui::Grid& table, const std::filesystem::path& path,
                                                char decimal_separator, int language, int first_row,
                                                int first_numeric_row);

// The dialog's file types of a workbook.
std::vector<FileFilter> workbook_filters(const Trainer& t);

// grafico.Command1: the dialog, the confirmation, the export, the messages.
void grafico_Command1_Click(Trainer& t);

}  // namespace velorin
