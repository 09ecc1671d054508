/*
 * Turns the recorded test into CSV text and writes it to a file. The whole text is built in
 * memory, header rows first and then the samples, and is handed over in one piece to be written.
 * The button's handler runs this through the export dialog and marks the test as exported only
 * when no failure came back.
 */
#include "recording/csv_export.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "app/trainer.h"
#include "recording/export_file.h"
#include "recording/setup.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

std::string c_form(double value) {
    std::array<char, 32> text{};
    // Without a format argument to_chars ignores the locale and gives the shortest text that reads
    // back exactly: a tenth is "0.1", never "0,1". It writes no terminating zero, so the string
    // ends at result.ptr.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

}  // namespace

std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside the field is doubled: 5" bore becomes "5"" bore".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string csv_line(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += csv_field(fields[i]);
    }
    return line + "\r\n";
}

std::string test_csv(const Recording& recording, char sep) {
    std::string csv;
    std::vector<std::string> fields(static_cast<size_t>(kTestTableColumns));
    // Row 0, the title, is left out. A recording with fewer rows than the full header gives only
    // those it has.
    const int header_rows = std::min(kFirstSampleRow - 1, recording.rows() - 1);
    for (int r = 1; r <= header_rows; ++r) {
        for (int c = 0; c < kTestTableColumns; ++c) fields[static_cast<size_t>(c)] = recording.header_cell(r, c);
        csv += csv_line(fields);
    }
    const int columns = static_cast<int>(recording.variables().size());
    for (int k = 0; k < recording.samples(); ++k) {
        // The same strings serve every line, so they are emptied first; columns beyond the
        // recorded variables then stay blank but keep their commas.
        for (std::string& field : fields) field.clear();
        fields[0] = std::to_string(k + 1);
        for (int c = 0; c < columns; ++c) {
            std::string& field = fields[static_cast<size_t>(c) + 1];
            // A cell that yields no number, such as a text, is written as the table shows it.
            if (auto number = recording.number(k, c, sep)) field = c_form(*number);
            else recording.text(field, k, c, sep);
        }
        csv += csv_line(fields);
    }
    return csv;
}

std::optional<std::string> export_test_csv(const Recording& recording, const fs::path& path, char sep, int language) {
    return export_bytes(path, test_csv(recording, sep), language);
}

void grafico_Exportar_CSV_Click(Trainer& t) {
    export_through_dialog(t, file_filters(t, "test_csv_files", "*.csv"), [&t](const fs::path& path) {
        auto failure = export_test_csv(t.recording, path, t.decimal_separator(), t.language);
        if (!failure) t.test_unexported = false;
        return failure;
    });
}

}  // namespace velorin
