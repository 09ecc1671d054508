#pragma once
// The test as CSV for analysis tools: the workbook's rows, RFC 4180,
// UTF-8, numbers in the C form whatever the regional settings.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorin {

class Trainer;
class Recording;

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csv_field(const std::string& text);
// Fields joined by commas, ended by CR LF.
std::string csv_line(const std::vector<std::string>& fields);

// The test's table below its title row, 16 fields per line: the header
// rows as they are, then a line per sample, its numbers as the table shows
// them but in the C form (period, no thousands separator, the shortest text
// that reads back as the same number).
std::string test_csv(const Recording& recording, char decimal_separator);

// Writes the CSV through a temporary file; why it failed, in `language`.
std::optional<std::string> export_test_csv(const Recording& recording, const std::filesystem::path& path,
                                           char decimal_separator, int language);

// grafico.Exportar_CSV: the dialog, the confirmation, the export, the messages.
void grafico_Exportar_CSV_Click(Trainer& t);

}  // namespace velorin
