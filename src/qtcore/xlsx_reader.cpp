/*
 * Reads the first sheet of an .xlsx workbook into rows of text cells. The file is a zip of XML
 * parts: workbook.xml gives the first sheet's relation id, the relations give its path, the shared
 * strings are loaded, and only then can the cells be resolved. Each step returns a Failure holding
 * a message in the caller's language, or nullopt when it succeeded, and the first failure ends the
 * reading. Part size, string count, rows and columns are bounded, so a small file that expands
 * enormously is refused.
 */
#include "qtcore/xlsx_reader.h"

#include <unzip.h>
#ifdef _WIN32
#include <iowin32.h>
#endif

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <functional>

#include "texts/messages.h"

// The zip is read with minizip itself, the library the workbook writer
// already loads: a second copy of minizip's functions in the same program
// (as a Qt zip wrapper exports them) would be called by the writer in place
// of its own.

namespace velorin {

namespace {

// Far above what a full test's workbook holds (its sheet is some 20 MB), so
// a hostile file cannot make the program hold more than that.
constexpr qsizetype kMostPartBytes = 128 << 20;
// 1,048,576 strings; shared_strings compares its count with this as it goes, not after the part is
// read.
constexpr qsizetype kMostSharedStrings = 1 << 20;

// The message is complete and already in the chosen language, so callers pass it on unchanged.
struct Failure {
    std::string problem;
};

std::string text_of(const QString& s) { return s.toStdString(); }

// Owns the zip handle and closes it on destruction, hence no copies: two owners would close the
// same handle. open() must have succeeded before has() or read() is called.
class Workbook {
public:
    Workbook(const std::filesystem::path& file, int language) : file_(file), language_(language) {}
    ~Workbook() {
        if (zip_) unzClose(zip_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    std::optional<Failure> open() {
#ifdef _WIN32
        // By the file's wide name: its narrow one is in the ANSI code page.
        zlib_filefunc64_def wide_files;
        fill_win32_filefunc64W(&wide_files);
        zip_ = unzOpen2_64(file_.c_str(), &wide_files);
#else
        zip_ = unzOpen64(file_.c_str());
#endif
        // A null handle covers a file that cannot be opened as well as one that is no zip; both
        // give the same message.
        if (zip_) return std::nullopt;
        return Failure{message_text("compare_reason_zip", language_, {{"detail", "not a zip archive"}})};
    }

    // Also makes the part it finds the archive's current entry, which read_current depends on. The
    // 2 asks minizip to ignore case in the name.
    bool has(const char* part) { return unzLocateFile(zip_, part, 2) == UNZ_OK; }

    // Reads one part and hands it to `parse`; a damaged entry or bad XML is
    // the failure.
    std::optional<Failure> read(const QString& part,
                                const std::function<std::optional<Failure>(QXmlStreamReader&)>& parse) {
        const QByteArray name = part.toUtf8();
        // Must come directly before read_current: this call selects the entry to be read.
        if (!has(name.constData()))
            return Failure{message_text("compare_reason_no_sheet", language_, {{"part", text_of(part)}})};
        QByteArray bytes;
        if (auto f = read_current(part, bytes)) return f;
        QXmlStreamReader xml(bytes);
        std::optional<Failure> failure = parse(xml);
        // A failure from `parse` takes precedence. A parser that meets broken XML can therefore
        // return nullopt and leave the message, with its line number, to this check.
        if (!failure && xml.hasError())
            failure = Failure{message_text("compare_reason_xml", language_,
                                           {{"part", text_of(part)},
                                            {"line", std::to_string(xml.lineNumber())},
                                            {"detail", text_of(xml.errorString())}})};
        return failure;
    }

    int language() const { return language_; }

private:
    std::optional<Failure> read_current(const QString& part, QByteArray& bytes) {
        auto damaged = [&](int code) {
            return Failure{message_text("compare_reason_zip", language_,
                                        {{"detail", text_of(part) + ": zip error " + std::to_string(code)}})};
        };
        int code = unzOpenCurrentFile(zip_);
        if (code != UNZ_OK) return damaged(code);
        char chunk[1 << 16];
        // A positive code is the number of bytes read, 0 the end of the entry and a negative one
        // an error.
        while ((code = unzReadCurrentFile(zip_, chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, code);
            // Checked on the unpacked bytes as they arrive, not on a size the archive declares, so
            // the buffer passes the limit by at most one 64 KiB chunk before the part is refused.
            if (bytes.size() > kMostPartBytes) {
                unzCloseCurrentFile(zip_);
                return Failure{message_text("compare_reason_too_large", language_)};
            }
        }
        // Closed before the read's result is examined, so the entry is released on the error path
        // too. A read error is reported ahead of a closing error.
        const int closed = unzCloseCurrentFile(zip_);  // a wrong checksum shows here
        if (code < 0) return damaged(code);
        if (closed != UNZ_OK) return damaged(closed);
        return std::nullopt;
    }

    std::filesystem::path file_;
    int language_;
    unzFile zip_ = nullptr;
};

// The part of the first sheet: workbook.xml names it, its relations give the path.
std::optional<Failure> first_sheet_part(Workbook& book, QString& part) {
    QString id;
    if (auto f = book.read("xl/workbook.xml", [&](QXmlStreamReader& xml) -> std::optional<Failure> {
            while (!xml.atEnd()) {
                xml.readNext();
                // name() is the local name without its prefix, so the test for "id" below matches
                // r:id but not sheetId.
                if (xml.isStartElement() && xml.name() == u"sheet") {
                    for (const auto& a : xml.attributes())
                        if (a.name() == u"id") id = a.value().toString();
                    // The first sheet element in the document is the one taken; the rest of the
                    // part is left unread.
                    break;
                }
            }
            return std::nullopt;
        }))
        return f;
    if (id.isEmpty())
        return Failure{message_text("compare_reason_no_sheet", book.language(), {{"part", "xl/workbook.xml <sheet>"}})};
    QString target;
    if (auto f = book.read("xl/_rels/workbook.xml.rels", [&](QXmlStreamReader& xml) -> std::optional<Failure> {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"Relationship" && xml.attributes().value("Id") == id)
                    target = xml.attributes().value("Target").toString();
            }
            return std::nullopt;
        }))
        return f;
    if (target.isEmpty())
        return Failure{message_text("compare_reason_no_sheet", book.language(), {{"part", text_of(id)}})};
    // A target with a leading slash counts from the archive's root, any other from xl/. Both
    // "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" become "xl/worksheets/sheet1.xml".
    part = target.startsWith('/') ? target.mid(1) : "xl/" + target;
    return std::nullopt;
}

std::optional<Failure> shared_strings(Workbook& book, std::vector<std::string>& strings) {
    if (!book.has("xl/sharedStrings.xml")) return std::nullopt;  // a workbook of inline strings has none
    return book.read("xl/sharedStrings.xml", [&](QXmlStreamReader& xml) -> std::optional<Failure> {
        // Gathers the text of one item, which may be split into several formatted runs: "Ba" and
        // "t" give "Bat". Phonetic hints (rPh) hold t elements too and are kept out.
        QString current;
        bool in_item = false, in_phonetic = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == u"si") in_item = true, current.clear();
                else if (xml.name() == u"rPh") in_phonetic = true;
                else if (xml.name() == u"t" && in_item && !in_phonetic)
                    current += xml.readElementText();
            } else if (xml.isEndElement()) {
                if (xml.name() == u"rPh") in_phonetic = false;
                else if (xml.name() == u"si") {
                    in_item = false;
                    // Stored even when empty, since cells refer to strings by position and a
                    // skipped item would shift those after it.
                    strings.push_back(current.toStdString());
                }
            }
            if (static_cast<qsizetype>(strings.size()) > kMostSharedStrings)
                return Failure{message_text("compare_reason_too_large", book.language())};
        }
        return std::nullopt;
    });
}

// "B12" -> column 1, row 12; false when the reference is not one.
bool parse_reference(QStringView ref, qsizetype& column, qsizetype& row) {
    // Letters are base-26 digits from A = 1. "AB3" gives 1, then 1 * 26 + 2 = 28, and so column 27
    // counted from 0, row 3. After four letters the rest must be the row number, so a fifth letter
    // makes the conversion fail.
    qsizetype i = 0;
    column = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 4) column = column * 26 + (ref[i++].unicode() - 'A' + 1);
    // Refuses a reference without letters or without a row number.
    if (column == 0 || i == ref.size()) return false;
    bool ok = false;
    row = ref.mid(i).toLongLong(&ok);
    --column;
    return ok && row >= 1;
}

std::string cell_reference(qsizetype column, qsizetype row) {
    std::string letters;
    // The reverse of parse_reference. Column 27 starts at n = 28: 27 % 26 = 1 gives B, then n = 1
    // gives A in front of it, "AB".
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row);
}

std::optional<Failure> sheet_cells(Workbook& book, const QString& part, const std::vector<std::string>& strings,
                                   SheetRows& rows) {
    const int language = book.language();
    return book.read(part, [&](QXmlStreamReader& xml) -> std::optional<Failure> {
        // The column starts one before the first, so a cell without a reference lands in column 0.
        qsizetype row = 0, column = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == u"row") {
                bool ok = false;
                const qsizetype r = xml.attributes().value("r").toLongLong(&ok);
                // The row number is optional in the file; a row without one follows the row before
                // it.
                row = ok ? r : row + 1;
                column = -1;
                // Must precede the resize below: rows grows to the row number, so one row with a
                // huge number would otherwise claim memory for every row before it.
                if (row < 1 || row > stored_test_most_rows())
                    return Failure{message_text("compare_reason_too_many", language,
                                                {{"most", std::to_string(stored_test_most_rows() - 5)}})};
                continue;
            }
            if (xml.name() != u"c") continue;
            const auto attributes = xml.attributes();
            const QString type = attributes.value("t").toString();
            qsizetype r = row;
            if (attributes.hasAttribute("r")) {
                // The reference must name the row the cell stands in. It also sets `column`, from
                // which later cells without a reference count on.
                if (!parse_reference(attributes.value("r"), column, r) || r != row)
                    return Failure{message_text("compare_reason_xml", language,
                                                {{"part", text_of(part)},
                                                 {"line", std::to_string(xml.lineNumber())},
                                                 {"detail", "cell " + text_of(attributes.value("r").toString())}})};
            } else {
                ++column;
            }
            QString value;
            // Walks the cell's children up to its end tag. Those not used, such as a formula, have
            // to be skipped whole, or the loop would stop at their end tag instead of the cell's.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") value = xml.readElementText();
                else if (xml.name() == u"is") {
                    while (xml.readNextStartElement()) {
                        if (xml.name() == u"t") value += xml.readElementText();
                        else xml.skipCurrentElement();
                    }
                } else xml.skipCurrentElement();
            }
            // Workbook::read sees the same error in the reader and writes the message.
            if (xml.hasError()) return std::nullopt;
            std::string text;
            // For type "s" the value is an index into the shared strings, so "0" means the first
            // of them. Other types keep their text as written.
            if (type == u"s") {
                bool ok = false;
                const qsizetype index = value.toLongLong(&ok);
                if (!ok || index < 0 || index >= static_cast<qsizetype>(strings.size()))
                    return Failure{message_text("compare_reason_xml", language,
                                                {{"part", text_of(part)},
                                                 {"line", std::to_string(xml.lineNumber())},
                                                 {"detail", "shared string " + text_of(value)}})};
                text = strings[static_cast<size_t>(index)];
            } else {
                text = value.toStdString();
            }
            // An empty cell takes no room and cannot fail the column check, so blank cells may lie
            // beyond the last column.
            if (text.empty()) continue;
            if (column >= kStoredTestColumns)
                return Failure{message_text("compare_reason_outside", language, {{"cell", cell_reference(column, row)}})};
            // Row 12 is stored at index 11. Rows passed over stay empty, and each row is only as
            // long as its last filled cell requires, so a reader of the rows must check their
            // sizes.
            if (rows.size() < static_cast<size_t>(row)) rows.resize(static_cast<size_t>(row));
            auto& cells = rows[static_cast<size_t>(row - 1)];
            if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1);
            cells[static_cast<size_t>(column)] = std::move(text);
        }
        return std::nullopt;
    });
}

}  // namespace

SheetOrProblem XlsxReader::first_sheet(const std::filesystem::path& file, int language) const {
    Workbook book(file, language);
    SheetOrProblem out;
    QString part;
    std::vector<std::string> strings;
    // The order is fixed: `part` comes from the workbook's relations, and the cells need the
    // strings already loaded.
    std::optional<Failure> failure = book.open();
    if (!failure) failure = first_sheet_part(book, part);
    if (!failure) failure = shared_strings(book, strings);
    if (!failure) failure = sheet_cells(book, part, strings, out.rows);
    if (failure) {
        // Cells read before the failure are discarded, so a problem never comes with half a sheet.
        out.rows.clear();
        out.problem = std::move(failure->problem);
    }
    return out;
}

}  // namespace velorin
