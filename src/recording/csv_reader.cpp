/*
 * Reads CSV one byte at a time into rows of fields. Whatever is undecided after a byte, such as a
 * possible closing quote or a CR waiting for its LF, is kept in members, so a chunk may end
 * anywhere without changing the result. The first refusal drops the rows and keeps the reason,
 * which finish hands out. Call finish once, after the last chunk, because it settles what is still
 * pending and moves the result away.
 */
#include "recording/csv_reader.h"

#include "recording/setup.h"
#include "texts/messages.h"

namespace velorin {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(int language) : language_(language) { row_.reserve(kStoredTestColumns); }

bool CsvReader::feed(std::string_view bytes) {
    for (const char c : bytes)
        if (!take(c)) return false;
    return true;
}

SheetOrProblem CsvReader::finish() {
    if (at_start_ && mark_seen_ < kByteOrderMark.size()) {  // the start of a mark, and nothing after it
        at_start_ = false;
        // The bytes held back as a possible mark turn out to be text. at_start_ is cleared first,
        // or take would match them as a mark again.
        feed(kByteOrderMark.substr(0, mark_seen_));
    }
    if (!out_.problem) {
        // A quote still pending at the end of the text was the closing one, so only a field
        // without it counts as open.
        quoted_ = quoted_ && !quote_pending_;
        if (cr_pending_) {
            cr_pending_ = false;
            add('\r');
        }
    }
    if (!out_.problem && quoted_)
        refuse(message_text("compare_reason_csv_open_quote", language_, {{"line", std::to_string(row_start_line_)}}));
    // A last line without a line break still gives a row; after a line break no row is open, and
    // no empty one is added.
    if (!out_.problem && row_open_) end_row();
    return std::move(out_);
}

bool CsvReader::take(char c) {
    if (at_start_) {  // a UTF-8 byte-order mark is left out
        if (mark_seen_ < kByteOrderMark.size() && c == kByteOrderMark[mark_seen_]) {
            ++mark_seen_;
            return true;
        }
        at_start_ = false;
        if (mark_seen_ < kByteOrderMark.size() && !feed(kByteOrderMark.substr(0, mark_seen_))) return false;  // the start of a mark only
    }
    // Kept apart from line_ because a quoted field can span lines, and the open-quote message
    // names the line where the row began.
    if (!row_open_) row_start_line_ = line_;
    row_open_ = true;
    // After a closing quote the byte in hand is not used up: it goes on to the tests below as a
    // comma, a line break or text.
    if (quote_pending_) {  // a quote inside quotes: doubled, or the field's end
        quote_pending_ = false;
        if (c == '"') return add('"');
        quoted_ = false;
    }
    if (cr_pending_) {  // CR LF ends a line; a CR alone is text
        cr_pending_ = false;
        // For CR LF the CR is dropped and the LF ends the row further down. Before any other byte
        // the CR joins the field first.
        if (c != '\n' && !add('\r')) return false;
    }
    if (quoted_) {
        if (c == '"') {
            quote_pending_ = true;
            return true;
        }
        if (c == '\n') ++line_;
        return add(c);
    }
    // A quote opens a quoted field only as its first byte; later in an unquoted field it is
    // refused below.
    if (c == '"' && field_.empty()) {
        quoted_ = true;
        return true;
    }
    if (c == ',') return end_field();
    if (c == '\r') {
        cr_pending_ = true;
        return true;
    }
    if (c == '\n') {
        if (!end_row()) return false;
        ++line_;
        return true;
    }
    if (c == '"') {
        refuse(message_text("compare_reason_csv_quote", language_, {{"line", std::to_string(line_)}}));
        return false;
    }
    return add(c);
}

// A field past a test's columns or longer than a cell's text ends the
// reading at once.
bool CsvReader::add(char c) {
    field_ += c;
    if (field_.size() <= kMostCellTextBytes) return true;
    refuse(message_text("compare_reason_long_cell", language_,
                        {{"cell", cell_name(out_.rows.size(), row_.size())},
                         {"most", std::to_string(kMostCellTextBytes)}}));
    return false;
}

bool CsvReader::end_field() {
    // The row is already full, so this field would be one too many.
    if (row_.size() == kStoredTestColumns) {
        refuse(message_text("compare_reason_outside", language_, {{"cell", cell_name(out_.rows.size(), row_.size())}}));
        return false;
    }
    row_.push_back(std::move(field_));
    // A moved-from string has no guaranteed content, so it is cleared before the next field.
    field_.clear();
    return true;
}

bool CsvReader::end_row() {
    if (!end_field()) return false;
    out_.rows.push_back(std::move(row_));
    row_.clear();
    row_.reserve(kStoredTestColumns);
    row_open_ = false;
    if (static_cast<int>(out_.rows.size()) <= stored_test_most_rows()) return true;
    refuse(message_text("compare_reason_too_many", language_, {{"most", std::to_string(kMostSamples)}}));
    return false;
}

void CsvReader::refuse(std::string problem) {
    // The callers build their message before this runs, while the row count it uses still stands.
    out_.rows.clear();
    out_.problem = std::move(problem);
}

SheetOrProblem csv_rows(std::string_view bytes, int language) {
    CsvReader reader(language);
    // The result can be ignored, since finish returns the reason for a refusal.
    reader.feed(bytes);
    return reader.finish();
}

}  // namespace velorin
