#include "workbook_reader/xlsx_reader.h"

#include <unzip.h>
#ifdef _WIN32
#include <iowin32.h>
#endif

#include "recording/workbook_parts.h"
#include "texts/messages.h"

// The zip is read with minizip itself, the library the workbook writer
// already loads: a second copy of minizip's functions in the same program
// (as a Qt zip wrapper exports them) would be called by the writer in place
// of its own. The parts' XML is read by the bounded scanner of the core.

namespace velorin {

namespace {

// Far above what a full test's workbook holds (its sheet is some 17 MB), so
// a hostile file cannot make the program inflate more than that.
constexpr long kMostPartBytes = 64L << 20;

class Workbook {
public:
    Workbook(const std::filesystem::path& file, int language) : file_(file), language_(language) {}
    ~Workbook() {
        if (zip_) unzClose(zip_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    PartProblem open() {
#ifdef _WIN32
        // By the file's wide name: its narrow one is in the ANSI code page.
        zlib_filefunc64_def wide_files;
        fill_win32_filefunc64W(&wide_files);
        zip_ = unzOpen2_64(file_.c_str(), &wide_files);
#else
        zip_ = unzOpen64(file_.c_str());
#endif
        if (zip_) return std::nullopt;
        return message_text("compare_reason_zip", language_,
                            {{"detail", message_text("zip_detail_not_zip", language_)}});
    }

    bool has(const std::string& part) { return unzLocateFile(zip_, part.c_str(), 2) == UNZ_OK; }

    // Hands one part to `parse` as it inflates; a damaged entry is the
    // failure whatever the parser made of what came before.
    template <class Parse>
    PartProblem read(const std::string& part, Parse parse) {
        if (!has(part)) return message_text("compare_reason_no_sheet", language_, {{"part", part}});
        if (const int code = unzOpenCurrentFile(zip_); code != UNZ_OK) return damaged(part, code);
        failure_.reset();
        long inflated = 0;
        const XmlScanner::Source source = [&](char* into, std::size_t size) -> long {
            const int got = unzReadCurrentFile(zip_, into, static_cast<unsigned>(size));
            if (got < 0) {
                failure_ = damaged(part, got);
                return -1;
            }
            inflated += got;
            if (inflated > kMostPartBytes) {
                failure_ = message_text("compare_reason_too_large", language_);
                return -1;
            }
            return got;
        };
        PartProblem problem = parse(source);
        const int closed = unzCloseCurrentFile(zip_);  // a wrong checksum shows here
        if (failure_) return failure_;
        if (problem) return problem;
        if (closed != UNZ_OK) return damaged(part, closed);
        return std::nullopt;
    }

    int language() const { return language_; }

private:
    std::string damaged(const std::string& part, int code) const {
        return message_text("compare_reason_zip", language_,
                            {{"detail", message_text("zip_detail_entry", language_,
                                                     {{"part", part}, {"code", std::to_string(code)}})}});
    }

    std::filesystem::path file_;
    int language_;
    unzFile zip_ = nullptr;
    PartProblem failure_;
};

}  // namespace

SheetOrProblem XlsxReader::first_sheet(const std::filesystem::path& file, int language) const {
    Workbook book(file, language);
    SheetOrProblem out;
    std::string id, part;
    std::vector<std::string> strings;
    PartProblem problem = book.open();
    if (!problem)
        problem = book.read("xl/workbook.xml", [&](const XmlScanner::Source& source) {
            return read_first_sheet_id(source, language, id);
        });
    if (!problem)
        problem = book.read("xl/_rels/workbook.xml.rels", [&](const XmlScanner::Source& source) {
            return read_sheet_path(source, id, language, part);
        });
    // A workbook of inline strings has no shared strings.
    if (!problem && book.has("xl/sharedStrings.xml"))
        problem = book.read("xl/sharedStrings.xml", [&](const XmlScanner::Source& source) {
            return read_shared_strings(source, language, strings);
        });
    if (!problem)
        problem = book.read(part, [&](const XmlScanner::Source& source) {
            return read_sheet_cells(source, part, strings, language, out.rows);
        });
    if (problem) {
        out.rows.clear();
        out.problem = std::move(*problem);
    }
    return out;
}

}  // namespace velorin
