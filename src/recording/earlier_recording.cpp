/*
 * Turns a file the user chose into a test for comparison, or into a reason for refusing it.
 * read_stored_test makes rows of text cells from the file, through the Trainer's workbook reader
 * when it begins with the zip signature and through CsvReader otherwise. stored_test_from_rows
 * then checks header, sample numbers and values in that order and stops at the first mismatch.
 * Refusals travel in the problem member, so a caller has to look at it before using the test.
 */
#include "recording/earlier_recording.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/trainer.h"
#include "recording/csv_reader.h"
#include "recording/sampling.h"
#include "recording/setup.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

constexpr int kSampleNumberText = 130;  // "Nº muestra"
constexpr int kHeaderRow = 4;           // row 5 of the file
// Far above a full test's CSV (a few megabytes), far below what would
// exhaust a lab PC's memory.
constexpr std::uintmax_t kMostCsvBytes = 64u << 20;
constexpr size_t kCsvChunkBytes = 64 << 10;

// Rows may differ in length, so a position past the end reads as an empty cell. The reference
// points into rows or at one shared static string and must not outlive rows.
const std::string& cell(const SheetRows& rows, size_t row, size_t column) {
    static const std::string empty;
    if (row >= rows.size() || column >= rows[row].size()) return empty;
    return rows[row][column];
}

bool row_is_empty(const std::vector<std::string>& row) {
    for (const std::string& c : row)
        if (!c.empty()) return false;
    return true;
}

// The test variable a header names, in any language; -1 if none.
int variable_of_header(const std::string& header, const TextTable& texts) {
    // Matching is exact and the first variable that fits wins. A variable without header_text has
    // one literal title for every language; the others are compared with their title in each
    // language.
    for (int v = 0; v < kTestVariableCount; ++v) {
        const TestVariable& variable = test_variables()[static_cast<size_t>(v)];
        if (!variable.header_text) {
            if (header == variable.header_literal) return v;
            continue;
        }
        for (int language = 0; language < kLanguageCount; ++language)
            if (header == texts.text(language, variable.header_text)) return v;
    }
    return -1;
}

// All languages are tried, so a test exported in one language opens while the program runs in
// another.
bool names_sample_column(const std::string& text, const TextTable& texts) {
    for (int language = 0; language < kLanguageCount; ++language)
        if (text == texts.text(language, kSampleNumberText)) return true;
    return false;
}

StoredTestOrProblem refuse(std::string problem) { return {{}, std::move(problem)}; }

// Why the file cannot be read: in the class's language for what a class
// meets (a file gone, no permission, a folder, a failing disk), in the
// system's words for the rest.
StoredTestOrProblem refuse_unreadable(std::error_code ec, int language) {
    static constexpr std::pair<std::errc, const char*> kReasons[] = {
        {std::errc::no_such_file_or_directory, "file_error_missing"},
        {std::errc::permission_denied, "file_error_denied"},
        {std::errc::is_a_directory, "file_error_folder"},
        {std::errc::io_error, "file_error_io"}};
    std::string detail = ec.message();
    // Comparing with std::errc goes through the portable error condition, so a system-specific
    // code matches as well. A code outside the table keeps the system's own message.
    for (const auto& [code, key] : kReasons)
        if (ec == code) detail = message_text(key, language);
    return refuse(message_text("compare_reason_unreadable", language, {{"detail", detail}}));
}

}  // namespace

// kFirstSampleRow counts from 1, so one less is the number of rows ahead of the samples.
int stored_test_most_rows() { return kMostSamples + kFirstSampleRow - 1; }

std::string cell_name(size_t row_index, size_t column) {
    std::string letters;
    // Letters have no zero digit, hence the n - 1. Column 25 gives n = 26 and "Z"; column 27 gives
    // n = 28, first 'B', then n = 27 / 26 = 1 and 'A' in front: "AB".
    for (size_t n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row_index + 1);
}

std::optional<double> c_form_number(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const char* start = text.data();
    if (start != end && *start == '+') return std::nullopt;
    const auto result = std::from_chars(start, end, value);
    // from_chars stops at the first character it cannot use, so the end must be reached: "12,5"
    // reads 12, leaves ",5" and is refused. It does accept "inf" and "nan", which isfinite turns
    // away. Empty text fails with an error code.
    if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

StoredTestOrProblem stored_test_from_rows(const SheetRows& rows, const TextTable& texts, int language) {
    const std::string& corner = cell(rows, kHeaderRow, 0);
    if (!names_sample_column(corner, texts))
        return refuse(message_text("compare_reason_not_test", language,
                                   {{"expected", texts.text(language, kSampleNumberText)}}));

    ui::ComparedTest test;
    // Headers from B5 on, up to the first empty one; every one a test variable.
    size_t columns = 1;
    // columns counts column A too, so sheet column c belongs to test.columns[c - 1]. Titles in B5
    // and C5 alone leave columns at 3.
    for (; columns < kStoredTestColumns && !cell(rows, kHeaderRow, columns).empty(); ++columns) {
        const std::string& header = cell(rows, kHeaderRow, columns);
        const int variable = variable_of_header(header, texts);
        if (variable < 0)
            return refuse(message_text("compare_reason_header", language,
                                       {{"cell", cell_name(kHeaderRow, columns)}, {"text", quoted_excerpt(header)}}));
        // A repeated variable is refused like an unknown title, so each one has at most one column
        // in the test.
        for (const auto& earlier : test.columns)
            if (earlier.variable == variable)
                return refuse(message_text("compare_reason_header", language,
                                           {{"cell", cell_name(kHeaderRow, columns)},
                                            {"text", quoted_excerpt(header)}}));
        test.columns.push_back({variable, {}, {}});
    }
    // The sizes are unsigned: without the comparison a sheet shorter than the header would wrap
    // round to an enormous reserve. The result is an upper bound, as trailing empty rows count
    // too.
    const size_t most_samples = rows.size() > kFirstSampleRow - 1 ? rows.size() - (kFirstSampleRow - 1) : 0;
    // Each column fills just one of its two vectors: numbers when the variable has a curve, texts
    // otherwise.
    for (auto& column : test.columns)
        (test_variable_has_curve(column.variable) ? column.numbers.reserve(most_samples) : column.texts.reserve(most_samples));

    // The loops below look at the first kStoredTestColumns columns only. This pass covers every
    // row, header lines included, so text in column Q or beyond is refused instead of silently
    // dropped.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (c >= kStoredTestColumns && !rows[r][c].empty())
                return refuse(message_text("compare_reason_outside", language, {{"cell", cell_name(r, c)}}));
        }
    }

    // The sample rows: 1, 2, ... in column A, up to the first row without a
    // number; nothing may follow.
    size_t r = kFirstSampleRow - 1;
    for (; r < rows.size() && !cell(rows, r, 0).empty(); ++r) {
        // The first sample row has r = kFirstSampleRow - 1, which gives 1, and each further row
        // gives one more.
        const int number = static_cast<int>(r) - kFirstSampleRow + 2;
        const std::string& text = cell(rows, r, 0);
        const auto read = c_form_number(text);
        // The comparison is by value, so "1.0" passes as sample 1, while a skipped or repeated
        // number is refused.
        if (!read || *read != number)
            return refuse(message_text("compare_reason_sample_number", language,
                                       {{"cell", cell_name(r, 0)},
                                        {"number", std::to_string(number)},
                                        {"text", quoted_excerpt(text)}}));
        for (size_t c = 1; c < kStoredTestColumns; ++c) {
            const std::string& value = cell(rows, r, c);
            // A column without a title has to be blank in each sample row.
            if (c >= columns) {
                if (!value.empty())
                    return refuse(message_text("compare_reason_outside", language,
                                               {{"cell", cell_name(r, c)}}));
                continue;
            }
            ui::ComparedTest::Column& column = test.columns[c - 1];
            if (!test_variable_has_curve(column.variable)) {
                column.texts.push_back(value);
                continue;
            }
            // A blank cell is stored as NaN, so every numeric column keeps one entry per sample
            // and indexes stay aligned. c_form_number refuses a written "nan", so NaN here means a
            // blank cell.
            const auto number = value.empty() ? std::optional(std::nan("")) : c_form_number(value);
            if (!number)
                return refuse(message_text("compare_reason_value", language,
                                           {{"cell", cell_name(r, c)},
                                            {"text", quoted_excerpt(value)}}));
            column.numbers.push_back(*number);
        }
        ++test.samples;
    }
    // r now stands at the first row with a blank column A. With numbers 1, 2, blank, 4, the loop
    // above ends at the blank and the row holding 4 is refused here, with 3 as the expected
    // number.
    for (; r < rows.size(); ++r)
        if (!row_is_empty(rows[r]))
            return refuse(message_text("compare_reason_sample_number", language,
                                       {{"cell", cell_name(r, 0)},
                                        {"number", std::to_string(test.samples + 1)},
                                        {"text", ""}}));
    if (test.samples == 0) return refuse(message_text("compare_reason_no_samples", language));
    return {std::move(test), std::nullopt};
}

StoredTestOrProblem read_stored_test(const Trainer& t, const fs::path& file) {
    const int language = t.language;
    std::error_code ec;
    // Asking for the size first yields an error code for a missing file, and the CSV branch needs
    // the size for its limit.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return refuse_unreadable(ec, language);
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse_unreadable(std::error_code(errno, std::generic_category()), language);
    char magic[4] = {};
    in.read(magic, sizeof magic);
    // Fewer than four bytes cannot be a zip and go on as CSV.
    const bool zip = in.gcount() == 4 && std::memcmp(magic, "PK\x03\x04", 4) == 0;

    SheetOrProblem sheet;
    if (zip) {
        if (!t.workbook_reader) return refuse(message_text("compare_reason_no_reader", language));
        sheet = t.workbook_reader->first_sheet(file, language);
    } else {
        // The limit applies to CSV only, and a file of exactly kMostCsvBytes still passes.
        if (size > kMostCsvBytes) return refuse(message_text("compare_reason_too_large", language));
        in.clear();  // a file shorter than the zip signature ended the first read
        in.seekg(0);
        CsvReader reader(language);
        std::string chunk(kCsvChunkBytes, '\0');
        // The last, short read puts the stream in a failed state, but its gcount bytes are fed
        // before the condition is tested again. A false from feed ends the reading early.
        while (in) {
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            if (!reader.feed(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())))) break;
        }
        // Tested ahead of finish, so that a failing disk is reported as such and the part read so
        // far is not judged as a whole file.
        if (in.bad()) return refuse_unreadable(std::make_error_code(std::errc::io_error), language);
        sheet = reader.finish();
    }
    // The reader was given the language, so its reason is passed on as it stands.
    if (sheet.problem) return refuse(*sheet.problem);
    StoredTestOrProblem stored = stored_test_from_rows(sheet.rows, t.text_table, language);
    sheet.rows = {};  // before the comparison is drawn
    stored.test.file_name = file.filename().string();
    return stored;
}

}  // namespace velorin
