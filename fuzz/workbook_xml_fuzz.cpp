// The parts of a workbook as any bytes a damaged or hostile file inflates
// to: each reader either takes the part or names a problem, never builds
// more than a test's worth of cells, and gives the same whatever chunks
// the zip hands it. The first byte picks the part and the chunk size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "recording/earlier_recording.h"
#include "recording/workbook_parts.h"
#include "texts/text_table.h"

using namespace velorin;

namespace {

XmlScanner::Source chunks_of(const std::string& part, size_t chunk) {
    return [&part, chunk, at = size_t{0}](char* into, size_t size) mutable -> long {
        const size_t n = std::min({size, chunk, part.size() - at});
        std::copy_n(part.data() + at, n, into);
        at += n;
        return static_cast<long>(n);
    };
}

struct Read {
    PartProblem problem;
    SheetRows rows;
    std::vector<std::string> strings;
    std::string text;  // the sheet id or path
    bool operator==(const Read&) const = default;
};

Read read(int which, const std::string& part, size_t chunk) {
    static const std::vector<std::string> strings = {"Nº muestra", "% Batería", "D", "R"};
    Read r;
    const XmlScanner::Source source = chunks_of(part, chunk);
    switch (which) {
    case 0: r.problem = read_sheet_cells(source, "sheet", strings, 0, r.rows); break;
    case 1: r.problem = read_shared_strings(source, 0, r.strings); break;
    case 2: r.problem = read_first_sheet_id(source, 0, r.text); break;
    default: r.problem = read_sheet_path(source, "rId1", 0, r.text); break;
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int which = data[0] & 3;
    const size_t chunk = 1 + (data[0] >> 2);
    const std::string part(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Read whole = read(which, part, 1 << 16);
    if (!(read(which, part, chunk) == whole)) std::abort();
    if (whole.problem && whole.problem->empty()) std::abort();  // the source never fails here
    if (static_cast<int>(whole.rows.size()) > stored_test_most_rows()) std::abort();
    for (const auto& row : whole.rows) {
        if (row.size() > kStoredTestColumns) std::abort();
        for (const auto& cell : row)
            if (cell.size() > kMostCellTextBytes) std::abort();
    }
    for (const auto& s : whole.strings)
        if (s.size() > kMostCellTextBytes) std::abort();
    const StoredTestOrProblem stored = stored_test_from_rows(whole.rows, TextTable::built_in(), 0);
    if (!stored.problem)
        for (const auto& column : stored.test.columns)
            if (column.numbers.size() + column.texts.size() != static_cast<size_t>(stored.test.samples)) std::abort();
    return 0;
}
