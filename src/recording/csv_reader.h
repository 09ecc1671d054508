#pragma once
// A CSV chosen in Comparar, read a chunk at a time: RFC 4180 text (CR LF or
// LF line ends, an optional UTF-8 byte-order mark), refused at the first
// byte no test's file holds (a row past a test's columns or rows, a cell
// longer than kMostCellTextBytes), so that no file makes more than a test's
// worth of rows.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "recording/earlier_recording.h"

namespace velorin {

class CsvReader {
public:
    explicit CsvReader(int language);
    // False once the file is refused: the rest need not be read.
    bool feed(std::string_view bytes);
    // The rows, or why the file was refused; once, after the last chunk.
    SheetOrProblem finish();

private:
    bool take(char c);
    bool add(char c);
    bool end_field();
    bool end_row();
    void refuse(std::string problem);

    int language_;
    SheetOrProblem out_;
    std::vector<std::string> row_;
    std::string field_;
    int line_ = 1, row_start_line_ = 1;
    bool at_start_ = true, row_open_ = false, quoted_ = false, quote_pending_ = false, cr_pending_ = false;
    std::size_t mark_seen_ = 0;
};

// The whole text in one chunk.
SheetOrProblem csv_rows(std::string_view bytes, int language);

}  // namespace velorin
