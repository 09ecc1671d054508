#include "recording/workbook_export.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <system_error>

#include "app/trainer.h"
#include "recording/export_file.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

constexpr int kFirstNumericRow = 6;

// The dialog's file types: text 134 holds description, pattern, description,
// pattern, each ended by a NUL character.
std::vector<FileFilter> export_filters(const Trainer& t) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : t.text(134)) {
        if (c == '\0') {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    std::vector<FileFilter> filters;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) filters.push_back({parts[i], parts[i + 1]});
    // The workbooks written are .xlsx; the text names only the older form.
    if (!filters.empty()) filters.front().pattern = "*.xlsx " + filters.front().pattern;
    return filters;
}

std::string write_failure(int language, const std::string& detail) {
    return message_text("test_export_reason_write", language, {{"detail", detail}});
}

// Fills the worksheet; the library's first complaint, if any.
lxw_error fill_worksheet(lxw_workbook* book, const ui::Grid& table, char sep) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* text_format = workbook_add_format(book);
    if (!sheet || !text_format) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    // The header lines stay text, also where they are empty.
    format_set_num_format(text_format, "@");
    for (int r = 1; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            const std::string& text = table.cell(r, c);
            const auto row = static_cast<lxw_row_t>(r - 1);
            const auto col = static_cast<lxw_col_t>(c);
            lxw_error e = LXW_NO_ERROR;
            if (r < kFirstNumericRow) {
                e = text.empty() ? worksheet_write_blank(sheet, row, col, text_format)
                                 : worksheet_write_string(sheet, row, col, text.c_str(), text_format);
            } else if (text.empty()) {
                continue;
            } else if (auto number = parse_number(text, sep, NumberForm::Typed)) {
                e = worksheet_write_number(sheet, row, col, *number, nullptr);
            } else {
                e = worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
            }
            if (e != LXW_NO_ERROR) return e;
        }
    }
    return LXW_NO_ERROR;
}

std::optional<std::string> write_workbook(const fs::path& file, const ui::Grid& table, char sep, int language) {
    // Rows are written in order, so the library need not hold the whole
    // table: a full test stays a few megabytes.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.string().c_str(), &options);
    if (!book) return write_failure(language, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    const lxw_error filled = fill_worksheet(book, table, sep);
    errno = 0;
    const lxw_error closed = workbook_close(book);  // also frees the workbook
    const int close_errno = errno;
    if (filled == LXW_NO_ERROR && closed == LXW_NO_ERROR) return std::nullopt;
    std::string detail = lxw_strerror(filled != LXW_NO_ERROR ? filled : closed);
    if (filled == LXW_NO_ERROR && close_errno != 0) detail += " (" + std::generic_category().message(close_errno) + ")";
    return write_failure(language, detail);
}

}  // namespace

std::optional<std::string> export_test_table(const ui::Grid& table, const fs::path& path, char sep, int language) {
    return export_file(path, language,
                       [&](const fs::path& temporary) { return write_workbook(temporary, table, sep, language); });
}

void grafico_Command1_Click(Trainer& t) {
    export_through_dialog(t, export_filters(t), [&t](const fs::path& path) {
        auto failure = export_test_table(t.grafico.MSFlexGrid1, path, t.decimal_separator(), t.language);
        if (!failure) t.test_unexported = false;
        return failure;
    });
}

}  // namespace velorin
