#pragma once
// An earlier test read back from a file this program exported (workbook or
// CSV), for the comparison in grafico.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/grafico.h"

namespace velorin {

class Trainer;
class TextTable;

// A sheet's cells as the file holds them: row by row from the file's first
// row, column A first; numbers in the C form as written, texts as they are.
using SheetRows = std::vector<std::vector<std::string>>;

struct SheetOrProblem {
    SheetRows rows;
    std::optional<std::string> problem;  // why the file could not be read, in the language asked for
};

// Most rows and columns a test's file has: the header lines, then at most
// the largest sample count; columns A to P.
inline constexpr int kStoredTestColumns = 16;
// The longest text of a cell of a test's file: a header, a number or a gear
// letter takes a few bytes.
inline constexpr std::size_t kMostCellTextBytes = 4096;
int stored_test_most_rows();

// "B12" for the cell of row index 11 (from 0) and column index 1.
std::string cell_name(size_t row_index, size_t column);

// Reads the first worksheet of an .xlsx workbook. The program and
// velorin-sim give the Trainer one; the core itself reads no zip or XML.
class WorkbookReader {
public:
    virtual ~WorkbookReader() = default;
    virtual SheetOrProblem first_sheet(const std::filesystem::path& file, int language) const = 0;
};


struct StoredTestOrProblem {
    ui::ComparedTest test;
    std::optional<std::string> problem;
};

// Checks that the rows are a test exported by this program, in any of the
// five languages: "Nº muestra" in A5, test variable headers from B5 on, the
// sample numbers 1, 2, ... from A6 and numbers in every numeric column.
StoredTestOrProblem stored_test_from_rows(const SheetRows& rows, const TextTable& texts, int language);

// Reads a file the user chose: a zip is read as a workbook, anything else
// as CSV.
StoredTestOrProblem read_stored_test(const Trainer& t, const std::filesystem::path& file);

// A finite number in the C form, the whole text; nothing otherwise (NaN and
// the infinities are no number of a test).
std::optional<double> c_form_number(const std::string& text);

}  // namespace velorin
