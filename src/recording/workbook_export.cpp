#include "recording/workbook_export.h"

#include <xlsxwriter.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <system_error>

#include "app/trainer.h"
#include "recording/export_file.h"
#include "models/recording.h"
#include "recording/setup.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

}  // namespace

// The dialog's file types: text 134 holds description, pattern, description,
// pattern, each ended by a NUL character.
std::vector<FileFilter> workbook_filters(const Trainer& t) {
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

namespace {

std::string write_failure(int language, const std::string& detail) {
    return message_text("test_export_reason_write", language, {{"detail", detail}});
}

// Fills the worksheet whose text cells take `text_format`; the library's
// first complaint, if any.
using SheetFiller = std::function<lxw_error(lxw_worksheet* sheet, lxw_format* text_format)>;

// A grid's rows from `first` on: rows before `first_numeric` all as text,
// then the cells that read as regional numbers as numbers, other texts as
// text, empty cells not at all.
lxw_error fill_from_grid(lxw_worksheet* sheet, lxw_format* text_format, const ui::Grid& table, char sep, int first,
                         int first_numeric) {
    for (int r = first; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            const std::string& text = table.cell(r, c);
            const auto row = static_cast<lxw_row_t>(r - first);
            const auto col = static_cast<lxw_col_t>(c);
            lxw_error e = LXW_NO_ERROR;
            if (r < first_numeric) {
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

// The test's table below its title row: the header rows all as text (also
// where they are empty), then a row per sample, numbers as numbers, the
// gear's letters as text, empty cells not at all.
lxw_error fill_from_recording(lxw_worksheet* sheet, lxw_format* text_format, const Recording& recording, char sep) {
    const int header_rows = std::min(kFirstSampleRow - 1, recording.rows() - 1);
    for (int r = 1; r <= header_rows; ++r) {
        for (int c = 0; c < kTestTableColumns; ++c) {
            const std::string& text = recording.header_cell(r, c);
            const auto row = static_cast<lxw_row_t>(r - 1);
            const auto col = static_cast<lxw_col_t>(c);
            const lxw_error e = text.empty() ? worksheet_write_blank(sheet, row, col, text_format)
                                             : worksheet_write_string(sheet, row, col, text.c_str(), text_format);
            if (e != LXW_NO_ERROR) return e;
        }
    }
    std::string text;
    const int columns = static_cast<int>(recording.variables().size());
    for (int k = 0; k < recording.samples(); ++k) {
        const auto row = static_cast<lxw_row_t>(k + kFirstSampleRow - 1);
        lxw_error e = worksheet_write_number(sheet, row, 0, k + 1, nullptr);
        for (int c = 0; c < columns && e == LXW_NO_ERROR; ++c) {
            const auto col = static_cast<lxw_col_t>(c + 1);
            if (auto number = recording.number(k, c, sep)) {
                e = worksheet_write_number(sheet, row, col, *number, nullptr);
                continue;
            }
            recording.text(text, k, c, sep);
            if (!text.empty()) e = worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
        }
        if (e != LXW_NO_ERROR) return e;
    }
    return LXW_NO_ERROR;
}

// The name the library opens the file by. Built with MinGW it opens names in
// the ANSI code page; a name outside it goes by its short form, which the
// system gives in ASCII (the file exists: its caller reserved it).
std::string c_library_name(const fs::path& file) {
#ifdef _WIN32
    const auto ansi = [](const std::wstring& wide) -> std::optional<std::string> {
        BOOL lossy = FALSE;
        const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr, &lossy);
        if (n <= 0 || lossy) return std::nullopt;
        std::string text(static_cast<std::size_t>(n), '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, text.data(), n, nullptr, nullptr);
        text.pop_back();
        return text;
    };
    if (auto name = ansi(file.wstring())) return *name;
    std::wstring short_name(MAX_PATH, L'\0');
    const DWORD n = GetShortPathNameW(file.c_str(), short_name.data(), static_cast<DWORD>(short_name.size()));
    if (n > 0 && n < short_name.size()) {
        short_name.resize(n);
        if (auto name = ansi(short_name)) return *name;
    }
    return file.string();
#else
    return file.string();
#endif
}

std::optional<std::string> write_workbook(const fs::path& file, int language, const SheetFiller& fill) {
    // Rows are written in order, so the library need not hold the whole
    // table: a full test stays a few megabytes.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(c_library_name(file).c_str(), &options);
    if (!book) return write_failure(language, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* text_format = workbook_add_format(book);
    lxw_error filled = LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (sheet && text_format) {
        format_set_num_format(text_format, "@");
        filled = fill(sheet, text_format);
    }
    errno = 0;
    const lxw_error closed = workbook_close(book);  // also frees the workbook
    const int close_errno = errno;
    if (filled == LXW_NO_ERROR && closed == LXW_NO_ERROR) return std::nullopt;
    std::string detail = lxw_strerror(filled != LXW_NO_ERROR ? filled : closed);
    if (filled == LXW_NO_ERROR && close_errno != 0) detail += " (" + std::generic_category().message(close_errno) + ")";
    return write_failure(language, detail);
}

}  // namespace

std::optional<std::string> export_grid_workbook(const ui::Grid& table, const fs::path& path, char sep, int language,
                                                int first_row, int first_numeric_row) {
    return export_file(path, language, [&](const fs::path& temporary) {
        return write_workbook(temporary, language, [&](lxw_worksheet* sheet, lxw_format* text_format) {
            return fill_from_grid(sheet, text_format, table, sep, first_row, first_numeric_row);
        });
    });
}

std::optional<std::string> export_test_workbook(const Recording& recording, const fs::path& path, char sep,
                                                int language) {
    return export_file(path, language, [&](const fs::path& temporary) {
        return write_workbook(temporary, language, [&](lxw_worksheet* sheet, lxw_format* text_format) {
            return fill_from_recording(sheet, text_format, recording, sep);
        });
    });
}

void grafico_Command1_Click(Trainer& t) {
    export_through_dialog(t, workbook_filters(t), [&t](const fs::path& path) {
        auto failure = export_test_workbook(t.recording, path, t.decimal_separator(), t.language);
        if (!failure) t.test_unexported = false;
        return failure;
    });
}

}  // namespace velorin
