#include "recording/csv_export.h"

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
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

bool empty_row(const ui::Grid& table, int row) {
    for (int c = 0; c < table.cols; ++c)
        if (!table.cell(row, c).empty()) return false;
    return true;
}

}  // namespace

std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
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

std::string test_table_csv(const ui::Grid& table, char sep) {
    std::string csv;
    std::vector<std::string> fields(static_cast<size_t>(table.cols));
    for (int r = 1; r < table.rows; ++r) {
        if (r >= kFirstSampleRow && empty_row(table, r)) continue;
        for (int c = 0; c < table.cols; ++c) {
            const std::string& text = table.cell(r, c);
            auto number = r >= kFirstSampleRow && !text.empty() ? parse_number(text, sep, NumberForm::Typed)
                                                                 : std::nullopt;
            fields[static_cast<size_t>(c)] = number ? c_form(*number) : text;
        }
        csv += csv_line(fields);
    }
    return csv;
}

std::optional<std::string> export_test_csv(const ui::Grid& table, const fs::path& path, char sep, int language) {
    return export_bytes(path, test_table_csv(table, sep), language);
}

void grafico_Exportar_CSV_Click(Trainer& t) {
    export_through_dialog(t, file_filters(t, "test_csv_files", "*.csv"), [&t](const fs::path& path) {
        auto failure = export_test_csv(t.grafico.MSFlexGrid1, path, t.decimal_separator(), t.language);
        if (!failure) t.test_unexported = false;
        return failure;
    });
}

}  // namespace velorin
