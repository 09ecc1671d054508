/*
 * Reads the cell texts of a workbook's first sheet out of its XML parts, with hard limits on how
 * much text is kept. The steps depend on each other: read_first_sheet_id gives the relationship id
 * that read_sheet_path turns into a part name, and read_sheet_cells needs that name together with
 * the strings that read_shared_strings collected. Each step runs its own XmlScanner over the
 * source and returns nullopt on success or the reason for stopping. After a failure the strings or
 * rows gathered so far stay in the output argument.
 */
#include "recording/workbook_parts.h"

#include <charconv>

#include "texts/messages.h"

namespace velorin {

namespace {

// A test's workbook holds a few dozen shared strings and some 6 MB of cell
// text; these are far above that and keep a hostile file's share of memory
// small whatever it repeats.
constexpr std::size_t kMostSharedStrings = 1 << 18;
constexpr std::size_t kMostSharedTextBytes = 16 << 20;
constexpr std::size_t kMostSheetTextBytes = 32 << 20;

using Token = XmlScanner::Token;

// A failed source gives an empty text, which still counts as a problem because it is not nullopt,
// so the reader stops either way.
PartProblem scan_problem(const XmlScanner& xml) { return xml.source_failed() ? std::string() : xml.problem(); }

// The line reported is where the scanner stands now, so call this before taking another token.
PartProblem damaged(const std::string& part, const XmlScanner& xml, int language, std::string_view detail_key,
                    const std::vector<std::pair<std::string, std::string>>& values = {}) {
    return message_text("compare_reason_xml", language,
                        {{"part", part},
                         {"line", std::to_string(xml.line())},
                         {"detail", message_text(detail_key, language, values)}});
}

// "B12" -> column 1, row 12; false when the reference is not one.
bool parse_reference(std::string_view ref, long& column, long& row) {
    // Column letters are digits of base 26 from A = 1 to Z = 26: "AA7" gives 1 * 26 + 1 = 27, then
    // 26 after the step to counting from zero. The row keeps counting from 1. A fourth letter is
    // left for the number parser, which rejects it.
    std::size_t i = 0;
    column = 0;
    while (i < ref.size() && i < 3 && ref[i] >= 'A' && ref[i] <= 'Z') column = column * 26 + (ref[i++] - 'A' + 1);
    if (column == 0 || i == ref.size()) return false;
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    --column;
    return ec == std::errc{} && end == ref.data() + ref.size() && row >= 1;
}

// The reverse of parse_reference for messages: cell_name takes the row first and counts it from
// zero, hence the row - 1.
std::string cell_reference(long column, long row) {
    return cell_name(static_cast<size_t>(row - 1), static_cast<size_t>(column));
}

}  // namespace

// Pass id in empty: without a sheet element it is left untouched, and an old value would hide that
// no sheet was found.
PartProblem read_first_sheet_id(const XmlScanner::Source& source, int language, std::string& id) {
    const std::string part = "xl/workbook.xml";
    XmlScanner xml(source, part, language);
    for (Token token; (token = xml.next()) != Token::Eof;) {
        if (token == Token::Error) return scan_problem(xml);
        if (token == Token::Start && xml.name() == "sheet") {
            xml.attribute("id", id);
            break;
        }
    }
    if (id.empty()) return message_text("compare_reason_no_sheet", language, {{"part", part + " <sheet>"}});
    return std::nullopt;
}

// Scans until a relationship with the wanted id yields a target that is not empty.
PartProblem read_sheet_path(const XmlScanner::Source& source, const std::string& id, int language, std::string& path) {
    XmlScanner xml(source, "xl/_rels/workbook.xml.rels", language);
    std::string value, target;
    for (Token token; target.empty() && (token = xml.next()) != Token::Eof;) {
        if (token == Token::Error) return scan_problem(xml);
        if (token == Token::Start && xml.name() == "Relationship" && xml.attribute("Id", value) && value == id)
            xml.attribute("Target", target);
    }
    if (target.empty()) return message_text("compare_reason_no_sheet", language, {{"part", id}});
    // Part names carry no leading slash. A target with one counts from the package root, any other
    // from xl: "/xl/a.xml" and "a.xml" both become "xl/a.xml".
    path = target.starts_with('/') ? target.substr(1) : "xl/" + target;
    return std::nullopt;
}

// Appends to strings, which must come in empty because cells refer to an entry by its position.
PartProblem read_shared_strings(const XmlScanner::Source& source, int language, std::vector<std::string>& strings) {
    XmlScanner xml(source, "xl/sharedStrings.xml", language);
    xml.keep_text_up_to(kMostCellTextBytes);
    std::string current;
    std::size_t total = 0;
    bool in_item = false, in_text = false, in_run = false;
    for (Token token; (token = xml.next()) != Token::Eof;) {
        switch (token) {
        case Token::Error:
            return scan_problem(xml);
        case Token::Start:
            // <sst><si><t>, or <sst><si><r><t> for a run of rich text; the
            // phonetic guide <si><rPh><t> is left out.
            if (xml.depth() == 2) in_item = xml.name() == "si", current.clear();
            else if (xml.depth() == 3) in_run = xml.name() == "r", in_text = in_item && xml.name() == "t";
            else if (xml.depth() == 4) in_text = in_item && in_run && xml.name() == "t";
            break;
        case Token::Text:
            if (!in_text) break;
            if (xml.text_too_long() || current.size() + xml.text().size() > kMostCellTextBytes)
                return message_text("compare_reason_long_shared", language,
                                    {{"number", std::to_string(strings.size())},
                                     {"most", std::to_string(kMostCellTextBytes)}});
            // Rich text arrives as several runs, so the pieces are joined until the item closes.
            current += xml.text();
            break;
        case Token::End:
            // The end of any element stops the collecting, so white space between elements stays
            // out of the string.
            in_text = false;
            if (xml.depth() == 1 && in_item) {
                in_item = false;
                total += current.size();
                // An empty item is stored too; skipping it would shift the index of every later
                // string.
                strings.push_back(std::move(current));
                current.clear();
                if (strings.size() > kMostSharedStrings || total > kMostSharedTextBytes)
                    return message_text("compare_reason_too_large", language);
            }
            break;
        case Token::Eof:
            break;
        }
    }
    return std::nullopt;
}

PartProblem read_sheet_cells(const XmlScanner::Source& source, const std::string& part,
                             const std::vector<std::string>& strings, int language, SheetRows& rows) {
    XmlScanner xml(source, part, language);
    xml.keep_text_up_to(kMostCellTextBytes);
    // Where the scan stands: <worksheet><sheetData><row><c> at depths 1 to
    // 4; a cell's value in <v>, or inline in <is><t> or <is><r><t>.
    bool in_sheet_data = false, in_row = false, in_cell = false, in_inline = false, in_run = false, in_text = false;
    long row = 0, column = -1, cell_row = 0;
    std::string attribute, type, value;
    std::size_t total = 0;
    for (Token token; (token = xml.next()) != Token::Eof;) {
        if (token == Token::Error) return scan_problem(xml);
        const int depth = xml.depth();
        if (token == Token::Start) {
            if (depth == 2) {
                in_sheet_data = xml.name() == "sheetData";
            } else if (!in_sheet_data) {
                continue;
            } else if (depth == 3) {
                if (xml.name() == "c") return damaged(part, xml, language, "xml_detail_cell_outside_row");
                in_row = xml.name() == "row";
                if (!in_row) continue;
                long r = 0;
                const bool numbered = xml.attribute("r", attribute) &&
                                      std::from_chars(attribute.data(), attribute.data() + attribute.size(), r).ec == std::errc{};
                // A row without a readable number follows the one before it: after row 5 comes row
                // 6. The range test below keeps row - 1 a valid index and limits how far rows can
                // grow.
                row = numbered ? r : row + 1;
                column = -1;
                if (row < 1 || row > stored_test_most_rows())
                    return message_text("compare_reason_too_many", language,
                                        {{"most", std::to_string(stored_test_most_rows() - 5)}});
            } else if (depth == 4 && in_row) {
                in_cell = xml.name() == "c";
                if (!in_cell) continue;
                value.clear();
                if (!xml.attribute("t", type)) type.clear();
                if (xml.attribute("r", attribute)) {
                    // The reference also sets the column from which cells without one go on: after
                    // "C5" the next such cell is in column 3, counted from zero.
                    if (!parse_reference(attribute, column, cell_row) || cell_row != row)
                        return damaged(part, xml, language, "xml_detail_cell_reference", {{"text", attribute}});
                } else {
                    ++column;
                }
            } else if (depth == 5 && in_cell) {
                in_inline = xml.name() == "is";
                // Only the value counts here; a formula in its own element beside it is ignored.
                in_text = xml.name() == "v";
            } else if (depth == 6 && in_inline) {
                in_run = xml.name() == "r";
                in_text = xml.name() == "t";
            } else if (depth == 7 && in_run) {
                in_text = xml.name() == "t";
            }
            continue;
        }
        if (token == Token::Text) {
            if (!in_text) continue;
            // The first test covers a single overlong text token, the second a value built from
            // several.
            if (xml.text_too_long() || value.size() + xml.text().size() > kMostCellTextBytes)
                return message_text("compare_reason_long_cell", language,
                                    {{"cell", cell_reference(column, row)},
                                     {"most", std::to_string(kMostCellTextBytes)}});
            value += xml.text();
            continue;
        }
        // An End: the element at depth + 1 closed.
        in_text = false;
        if (depth == 1) in_sheet_data = false;
        if (depth == 2) in_row = false;
        if (depth != 3 || !in_cell) continue;
        in_cell = in_inline = in_run = false;
        const std::string* text = &value;
        // The value of such a cell is a position in strings, counted from zero: "7" means the
        // eighth entry. An empty value, trailing characters or a position past the end is refused.
        if (type == "s") {
            std::size_t index = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
            if (ec != std::errc{} || end != value.data() + value.size() || index >= strings.size())
                return damaged(part, xml, language, "xml_detail_shared_string", {{"text", value}});
            text = &strings[index];
        }
        // Comes before the column test, so an empty cell beyond the last column is no error and
        // adds no row.
        if (text->empty()) continue;
        if (column >= kStoredTestColumns)
            return message_text("compare_reason_outside", language, {{"cell", cell_reference(column, row)}});
        // Counts the resolved text, since every use of a shared string makes another copy: 1000
        // bytes used by ten cells count as 10000.
        total += text->size();
        if (total > kMostSheetTextBytes) return message_text("compare_reason_too_large", language);
        // Rows and cells grow only as far as needed, so rows may differ in length and a reader
        // must check the size. "C5" lands in rows[4][2]. If a cell occurs twice, the later text
        // that is not empty wins.
        if (rows.size() < static_cast<std::size_t>(row)) rows.resize(static_cast<std::size_t>(row));
        auto& cells = rows[static_cast<std::size_t>(row - 1)];
        if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column) + 1);
        cells[static_cast<std::size_t>(column)] = *text;
    }
    return std::nullopt;
}

}  // namespace velorin
