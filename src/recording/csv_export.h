#pragma once
// The test table as CSV for analysis tools: the workbook's rows, RFC 4180,
// UTF-8, numbers in the C form whatever the regional settings.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorin {

class Trainer;
namespace ui {
struct Grid;
}

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csv_field(const std::string& text);
// Fields joined by commas, ended by CR LF.
std::string csv_line(const std::vector<std::string>& fields);

// The table's rows 1 to 5 as they are, then every row from 6 that holds a
// cell, 16 fields per line; from row 6 a cell that reads as a regional
// number is written in the C form (period, no thousands separator, the
// shortest text that reads back as the same number).
std::string test_table_csv(const ui::Grid& table, char decimal_separator);

// Writes the CSV through a temporary file; why it failed, in `language`.
std::optional<std::string> export_test_csv(const ui::Grid& table, const std::filesystem::path& path,
                                           char decimal_separator, int language);

// grafico.Exportar_CSV: the dialog, the confirmation, the export, the messages.
void grafico_Exportar_CSV_Click(Trainer& t);

}  // namespace velorin
