/*
 * Keeps a test's samples as whole numbers in one flat list, sample after sample, and turns them
 * back into text or numbers with the pattern they were stored by. start sets the variables and the
 * room, and add then fills one row at a time. Values begin at two bytes and move together to four
 * when one does not fit. A value without whole units leaves a marker in the list and is kept as a
 * double beside it.
 */
#include "models/recording.h"

#include <algorithm>

#include "sim/simulation_state.h"

namespace velorin {

namespace {

// A lasting object, because the header functions return references to it.
const std::string kEmpty;

// Four bytes a value from now on, the values before included.
void widen(std::vector<int16_t>& narrow, std::vector<int32_t>& wide, size_t one_sample) {
    // Takes over the room reserved for the planned samples, so that later values seldom force a
    // reallocation.
    wide.reserve(std::max(narrow.capacity(), narrow.size() + one_sample));
    wide.assign(narrow.begin(), narrow.end());
    narrow = {};
}

}  // namespace

const std::string& RecordingHeader::cell(int row, int col) const {
    if (row >= 1 && row <= 3 && col == 0) return lines[static_cast<size_t>(row - 1)];
    if (row != 5) return kEmpty;
    if (col == 0) return sample_title;
    // Column 1 is titles[0]. A negative column becomes a huge size_t and so gives the empty text
    // too.
    return static_cast<size_t>(col) <= titles.size() ? titles[static_cast<size_t>(col - 1)] : kEmpty;
}

const std::string& Recording::header_cell(int row, int col) const {
    return header_ ? header_->cell(row, col) : kEmpty;
}

void Recording::start(RecordingHeader header, std::vector<RecordedVariable> variables, int planned) {
    header_ = std::move(header);
    variables_ = std::move(variables);
    samples_ = 0;
    // add gets the plan back from this: 100 planned samples make 106 rows, and the 101st sample is
    // refused.
    rows_ = planned + kFirstSampleRow;
    narrow_units_ = {};
    narrow_units_.reserve(static_cast<size_t>(planned) * variables_.size());
    wide_units_ = {};
    wide_ = false;
    unusual_ = {};
}

void Recording::clear() {
    header_.reset();
    variables_.clear();
    samples_ = 0;
    narrow_units_ = {};
    wide_units_ = {};
    wide_ = false;
    unusual_ = {};
}

// A value that does not fit two bytes, or any value once one did not.
void Recording::keep_units(int32_t units) {
    if (!wide_) {
        widen(narrow_units_, wide_units_, variables_.size());
        wide_ = true;
    }
    wide_units_.push_back(units);
}

// Widening copies the values in order, so an index means the same in both lists.
int32_t Recording::units_at(size_t i) const { return wide_ ? wide_units_[i] : narrow_units_[i]; }

bool Recording::add(std::span<const double> values) {
    // Before any test rows_ is 2, and 2 - 6 = -4 refuses the first sample as well.
    if (samples_ >= rows_ - kFirstSampleRow) return false;
    auto keep = [this](int32_t units) {
        // With two decimals 327.67 is 32767 and still fits; 327.68 is 32768 and moves the list to
        // four bytes.
        if (!wide_ && units >= INT16_MIN && units <= INT16_MAX) narrow_units_.push_back(static_cast<int16_t>(units));
        else keep_units(units);
    };
    // values needs an entry for each variable, as the span is read without a check.
    for (size_t c = 0; c < variables_.size(); ++c) {
        const RecordedVariable& v = variables_[c];
        const double value = values[c];
        if (v.gear) {
            keep(static_cast<int32_t>(value));
        } else if (const auto units = shown_units(value, v.pattern)) {
            keep(*units);
        } else {
            // Samples arrive in order, which keeps this list ascending for the binary search in
            // unusual(). The marker fills the value's place so that index() stays right, and being
            // INT32_MIN it also moves the list to four bytes.
            unusual_.emplace_back(index(samples_, static_cast<int>(c)), value);
            keep(kUnusual);
        }
    }
    ++samples_;
    return true;
}

double Recording::unusual(size_t i) const {
    const auto it = std::lower_bound(unusual_.begin(), unusual_.end(), std::pair<size_t, double>{i, 0},
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Asked only for a place that holds the marker, so an entry is there to be found.
    return it->second;
}

void Recording::text(std::string& out, int sample, int column, char sep) const {
    const RecordedVariable& v = variables_[static_cast<size_t>(column)];
    const size_t i = index(sample, column);
    const int32_t units = units_at(i);
    // The gear is tested first because its number is not in a pattern's units.
    if (v.gear) out = gear_letter(static_cast<Gear>(units));
    else if (units == kUnusual) format_number(out, unusual(i), v.pattern, sep);
    else format_units(out, units, v.pattern, sep);
}

std::optional<double> Recording::number(int sample, int column, char sep) const {
    const RecordedVariable& v = variables_[static_cast<size_t>(column)];
    if (v.gear) return std::nullopt;
    const size_t i = index(sample, column);
    if (const int32_t units = units_at(i); units != kUnusual) return units_value(units, v.pattern);
    std::string shown;
    format_number(shown, unusual(i), v.pattern, sep);
    // Read with the separator it was written with, or the decimals would be misread.
    return parse_number(shown, sep, NumberForm::Typed);
}

}  // namespace velorin
