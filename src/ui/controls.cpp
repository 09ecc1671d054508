/*
 * Ties controls to their window by name, and reshapes a grid's cells while keeping what still
 * fits.
 */
#include "ui/controls.h"

#include <algorithm>

namespace velorin::ui {

Control::Control(WindowModel& owner, std::string name_, Kind kind_, Rect rect_)
    : name(std::move(name_)), kind(kind_), rect(rect_) {
    // The window stores this address, so the control must stay in place as long as the window may
    // look it up.
    owner.controls_.push_back(this);
}

WindowModel::WindowModel(std::string name_, int width_, int height_)
    : name(std::move(name_)), width(width_), height(height_) {}

Control* WindowModel::find(std::string_view control_name) const {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [&](const Control* c) { return c->name == control_name; });
    return it == controls_.end() ? nullptr : *it;
}

void Grid::resize(int new_rows, int new_cols) {
    std::vector<std::string> resized(static_cast<size_t>(new_rows) * static_cast<size_t>(new_cols));
    // `rows` and `cols` must hold the old size until this loop is done, since its bounds read
    // them.
    for (int r = 0; r < std::min(rows, new_rows); ++r)
        for (int c = 0; c < std::min(cols, new_cols); ++c)
            resized[static_cast<size_t>(r) * static_cast<size_t>(new_cols) + static_cast<size_t>(c)] =
                std::move(cell(r, c));
    cells_ = std::move(resized);
    written_ = {0, cells_.size()};
    rows = new_rows;
    cols = new_cols;
    col_widths.resize(static_cast<size_t>(new_cols), 0);
    // The inner maximum keeps the upper bound at 0 for an empty grid, as clamp needs it not below
    // the lower one.
    row = std::clamp(row, 0, std::max(0, rows - 1));
    col = std::clamp(col, 0, std::max(0, cols - 1));
}

void Grid::clear_cells() {
    for (auto& c : cells_) c.clear();
    written_ = {0, cells_.size()};
}

}  // namespace velorin::ui
