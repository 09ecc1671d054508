#pragma once
// The recording of a test: its set-up and the numbers of its samples. The
// data window's table is written from it, and so is every file of a test
// (the workbook, the CSV, the copy kept of a test nobody exported); nothing
// reads the table back.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "texts/number_format.h"

namespace velorin {

// A variable the test records: a number shown in `pattern`, or the gear,
// shown as its letter.
struct RecordedVariable {
    int variable = 0;  // in the order of test_variables()
    bool gear = false;
    NumberPattern pattern{""};
};

// The header rows 1 to 5 of the test's table, in the language of its set-up.
struct RecordingHeader {
    std::array<std::string, 3> lines;  // rows 1 to 3: the date, the sample count, the duration
    std::string sample_title;          // row 5 over the sample numbers
    std::vector<std::string> titles;   // row 5 over each variable's column

    // The text of header row `row` (1..5), column `col` (0: the sample numbers).
    const std::string& cell(int row, int col) const;
};

// The test table's rows: a title row, five header rows, then one per sample.
inline constexpr int kFirstSampleRow = 6;
// Before any test the data window's table has its title row and one more.
inline constexpr int kTableRowsBeforeAnyTest = 2;

class Recording {
public:

    // A test of `planned` samples (at least one) of `variables`; whatever
    // the test before recorded is gone.
    void start(RecordingHeader header, std::vector<RecordedVariable> variables, int planned);
    // A set-up without samples records nothing: the table keeps its rows,
    // emptied.
    void clear();

    // Adds a sample, one value per variable in their order (a gear as its
    // number), when the table has a row for it; false when it has none.
    bool add(std::span<const double> values);

    const std::optional<RecordingHeader>& header() const { return header_; }
    // The text of header row `row` (1..5), column `col` of the table; empty
    // without a header.
    const std::string& header_cell(int row, int col) const;
    const std::vector<RecordedVariable>& variables() const { return variables_; }
    int samples() const { return samples_; }
    // The table's rows, its title row included.
    int rows() const { return rows_; }

    // The text the table shows of variable `column` (an index into
    // variables()) in sample `sample` (from 0), in the regional notation.
    void text(std::string& out, int sample, int column, char decimal_separator) const;
    // The number a file holds of it: its text read back, so a value is
    // stored as the table shows it; nothing where the text is not a number
    // (the gear's letter, a value that is not finite).
    std::optional<double> number(int sample, int column, char decimal_separator) const;

private:
    // Marks a value kept whole in unusual_ (no pattern shows it as units).
    static constexpr int32_t kUnusual = INT32_MIN;
    size_t index(int sample, int column) const {
        return static_cast<size_t>(sample) * variables_.size() + static_cast<size_t>(column);
    }
    int32_t units_at(size_t i) const;
    void keep_units(int32_t units);
    double unusual(size_t i) const;

    std::optional<RecordingHeader> header_;
    std::vector<RecordedVariable> variables_;
    int samples_ = 0;
    int rows_ = kTableRowsBeforeAnyTest;
    // Sample by sample, a value per variable: the whole number of its
    // pattern's last places (what the table and the files show), or the
    // gear's number. Two bytes each while every value fits, as a test's
    // values do unless its distance passes 327.67 km; four from the first
    // one that does not.
    std::vector<int16_t> narrow_units_;
    std::vector<int32_t> wide_units_;
    bool wide_ = false;
    std::vector<std::pair<size_t, double>> unusual_;  // by index into the units, ascending
};

}  // namespace velorin
