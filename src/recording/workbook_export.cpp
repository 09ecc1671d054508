#include "recording/workbook_export.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

#include "app/trainer.h"
#include "recording/setup.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

constexpr int kAppTitleText = 105;
constexpr int kFirstNumericRow = 6;

std::string errno_text(int code) { return std::generic_category().message(code); }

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

std::string start_folder() {
#ifdef _WIN32
    return "C:\\";
#else
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
#endif
}

std::string trimmed(const std::string& path) {
    const char* blanks = " \t";
    std::string p = path;
    const size_t nul = p.find('\0');
    if (nul != std::string::npos) p.resize(nul);
    const size_t first = p.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return p.substr(first, p.find_last_not_of(blanks) - first + 1);
}

// A new, unused name beside the target, so the rename that follows stays on
// one file system and replaces the target in one step.
std::optional<fs::path> reserve_temporary(const fs::path& target, int& error) {
    std::random_device random;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        const fs::path candidate = folder / ("." + target.filename().string() + suffix);
        errno = 0;
        if (std::FILE* f = std::fopen(candidate.string().c_str(), "wbx")) {
            std::fclose(f);
            return candidate;
        }
        error = errno;
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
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

void report_failure(Trainer& t, const std::string& path, const std::string& reason) {
    t.desktop.message(t.text(kAppTitleText),
                      message_text("test_export_failed", t.s.language, {{"file", path}, {"reason", reason}}),
                      MessageButtons::Ok, MessageIcon::Critical, [](Answer) {});
}

}  // namespace

std::optional<std::string> export_test_table(const ui::Grid& table, const fs::path& path, char sep, int language) {
    if (path.empty() || !path.has_filename()) return message_text("test_export_reason_no_name", language);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return message_text("test_export_reason_is_folder", language);

    int error = 0;
    const auto temporary = reserve_temporary(path, error);
    if (!temporary) {
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::current_path(ec);
        return message_text("test_export_reason_folder", language,
                            {{"folder", folder.string()}, {"detail", errno_text(error)}});
    }
    auto discard = [&] { fs::remove(*temporary, ec); };

    // Rows are written in order, so the library need not hold the whole
    // table: a full test stays a few megabytes.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(temporary->string().c_str(), &options);
    if (!book) {
        discard();
        return write_failure(language, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }
    const lxw_error filled = fill_worksheet(book, table, sep);
    errno = 0;
    const lxw_error closed = workbook_close(book);  // also frees the workbook
    const int close_errno = errno;
    if (filled != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        discard();
        std::string detail = lxw_strerror(filled != LXW_NO_ERROR ? filled : closed);
        if (filled == LXW_NO_ERROR && close_errno != 0) detail += " (" + errno_text(close_errno) + ")";
        return write_failure(language, detail);
    }

    fs::rename(*temporary, path, ec);
    if (ec) {
        discard();
        return message_text("test_export_reason_replace", language, {{"detail", ec.message()}});
    }
    return std::nullopt;
}

void grafico_Command1_Click(Trainer& t) {
    t.desktop.save_file_dialog(t.text(135), export_filters(t), start_folder(), [&t](std::optional<std::string> chosen) {
        if (!chosen) {
            t.desktop.message(t.text(kAppTitleText), t.text(118), MessageButtons::Ok, MessageIcon::None, [](Answer) {});
            return;
        }
        const std::string path = trimmed(*chosen);
        t.desktop.message("", t.text(117) + path, MessageButtons::OkCancel, MessageIcon::None, [&t, path](Answer a) {
            if (a != Answer::Ok) return;
            if (auto failure = export_test_table(t.grafico.MSFlexGrid1, path, t.decimal_separator(), t.s.language)) {
                report_failure(t, path, *failure);
                return;
            }
            t.desktop.message("", t.text(116) + path, MessageButtons::OkCancel, MessageIcon::None, [](Answer) {});
        });
    });
}

}  // namespace velorin
