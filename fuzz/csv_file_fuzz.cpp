// A CSV chosen in Comparar as any bytes: the reader either takes rows of at
// most a test's columns and cell length or names a problem, the same
// whatever chunks the file comes in, and what it takes as a test holds one
// finite number (or an empty cell) per sample of each curve.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "recording/csv_reader.h"
#include "texts/text_table.h"

using namespace velorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SheetOrProblem sheet = csv_rows(bytes, 0);
    CsvReader chunked(0);
    const size_t chunk = 1 + size % 13;
    for (size_t at = 0; at < size && chunked.feed(std::string_view(bytes).substr(at, chunk)); at += chunk) {
    }
    const SheetOrProblem in_chunks = chunked.finish();
    if (in_chunks.problem != sheet.problem || in_chunks.rows != sheet.rows) std::abort();
    if (sheet.problem) {
        if (sheet.problem->empty() || !sheet.rows.empty()) std::abort();
        return 0;
    }
    if (static_cast<int>(sheet.rows.size()) > stored_test_most_rows()) std::abort();
    for (const auto& row : sheet.rows) {
        if (row.size() > kStoredTestColumns) std::abort();
        for (const auto& cell : row)
            if (cell.size() > kMostCellTextBytes) std::abort();
    }
    const StoredTestOrProblem stored = stored_test_from_rows(sheet.rows, TextTable::built_in(), 0);
    if (stored.problem) return 0;
    if (stored.test.samples <= 0) std::abort();
    for (const auto& column : stored.test.columns) {
        if (column.numbers.size() + column.texts.size() != static_cast<size_t>(stored.test.samples)) std::abort();
        for (double n : column.numbers)
            if (std::isinf(n)) std::abort();
    }
    return 0;
}
