/*
 * Shows a ui::Grid as a Qt table and turns the user's keys and clicks into ScenarioEvents. The
 * grid holds the data: GridModel reads its cells on demand and gives leading rows and columns to
 * the headers. After the grid changes, GridView::sync must run; it lets the model compare a digest
 * of the rows in view, then brings headers, column widths and the current cell into line. Input
 * does not move the selection directly: it goes out through take_, and the view follows at a later
 * sync, once the grid's row and col have changed.
 */
#include "gui/grid_view.h"

#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <string_view>

#include "app/trainer.h"
#include "gui/layout_units.h"
#include "gui/window_keys.h"

namespace velorin::gui {

namespace {

const QColor kFixedCells(224, 224, 224);

// The rows above a table's figures hold its titles (the test table's are its
// sixth row); a column is never narrower than they need.
constexpr int kTitleRows = 6;

// Folds one text into a running digest. The seed's shifts make the order count, so two cells that
// swap their texts give a different digest.
size_t mix(size_t seed, std::string_view text) {
    return seed ^ (std::hash<std::string_view>{}(text) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

int GridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and a table's cells have no children. The clamp keeps the count
    // from going negative when the grid has fewer rows than the header takes.
    return parent.isValid() ? 0 : std::max(0, grid_.rows - header_rows());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, grid_.cols - header_cols());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const int r = grid_row(index.row()), c = grid_col(index.column());
    if (!index.isValid() || !grid_.has_cell(r, c)) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(grid_.cell(r, c));
    if (role == Qt::BackgroundRole && (r < grid_.fixed_rows || c < grid_.fixed_cols)) return kFixedCells;
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A screen reader names a column by the row of titles, wherever it is.
    if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal) {
        if (!grid_.has_cell(grid_.title_row, grid_col(section))) return QString();
        return QString::fromStdString(grid_.cell(grid_.title_row, grid_col(section)));
    }
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (!header_rows() || !grid_.has_cell(0, grid_col(section))) return QString();
        return QString::fromStdString(grid_.cell(0, grid_col(section)));
    }
    if (!header_cols() || !grid_.has_cell(grid_row(section), 0)) return QString();
    return QString::fromStdString(grid_.cell(grid_row(section), 0));
}

// Takes grid rows, header rows included. The header's titles from row 0 go into the digest even
// when that row is outside the range, because they stay on screen however far the table is
// scrolled.
void GridModel::sync(int first_row, int last_row) {
    size_t digest = 0;
    for (int c = 0; c < grid_.cols && header_rows(); ++c) digest = mix(digest, grid_.cell(0, c));
    for (int r = std::max(first_row, 0); r <= last_row && r < grid_.rows; ++r)
        for (int c = 0; c < grid_.cols; ++c) digest = mix(digest, grid_.cell(r, c));

    // dataChanged can only speak of cells that exist already, so a new shape needs a reset, after
    // which the views read everything again.
    if (rows_ != grid_.rows || cols_ != grid_.cols || header_rows_ != header_rows() || header_cols_ != header_cols()) {
        beginResetModel();
        rows_ = grid_.rows, cols_ = grid_.cols;
        header_rows_ = header_rows(), header_cols_ = header_cols();
        endResetModel();
        seen_ = digest;
        return;
    }
    if (digest == seen_) return;
    seen_ = digest;
    // Cells out of sight are read when they come into view.
    const int first = std::max(0, first_row - header_rows()), last = last_row - header_rows();
    // These are model rows by now: with one header row, grid rows 5 to 20 have become 4 to 19.
    if (last >= first && columnCount() > 0) emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (last >= first) emit headerDataChanged(Qt::Vertical, first, last);
}

GridView::GridView(QWidget* parent, const ui::Grid& grid, std::string target, double dpi,
                   std::function<void(const ScenarioEvent&)> take)
    : QTableView(parent),
      grid_(grid),
      target_(std::move(target)),
      dpi_(dpi),
      take_(std::move(take)),
      model_(grid, this) {
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);  // Tab goes on to the window's next control; the arrows move the cursor
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    // Rows keep one height: sizing them to their contents would read every row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    sync();
}

void GridView::sync() {
    // rowAt gives -1 where no row lies at that height, as in an empty table or below the last row.
    // The range then starts at the first row or runs to the last one.
    int first = rowAt(0), last = rowAt(std::max(0, viewport()->height() - 1));
    if (first < 0) first = 0;
    if (last < 0) last = model_.rowCount() - 1;
    const int shape_before = model_.rowCount() * 1000 + model_.columnCount();
    const int header_rows_before = model_.header_rows(), header_cols_before = model_.header_cols();
    model_.sync(model_.grid_row(first), model_.grid_row(last));
    if (model_.rowCount() * 1000 + model_.columnCount() != shape_before ||
        header_rows_before != model_.header_rows() || header_cols_before != model_.header_cols()) {
        applied_widths_.clear();  // a reset model forgets its column widths
        shown_row_ = shown_col_ = -1;
    }

    horizontalHeader()->setVisible(model_.header_rows() > 0);
    verticalHeader()->setVisible(model_.header_cols() > 0);
    // applied_widths_ is empty until widths have been applied, so the first call sets the mode
    // whatever applied_resizable_ holds.
    if (grid_.resizable_columns != applied_resizable_ || applied_widths_.empty()) {
        horizontalHeader()->setSectionResizeMode(grid_.resizable_columns ? QHeaderView::Interactive
                                                                         : QHeaderView::Fixed);
        applied_resizable_ = grid_.resizable_columns;
    }
    // The comparison is with what was applied last, not with the columns' present widths, so a
    // column the user has dragged keeps its width until the grid's widths or titles change.
    if (grid_.col_widths != applied_widths_ || titles() != applied_titles_) apply_widths();

    // Scrolls only when the cursor has moved; otherwise each sync would pull back a user who has
    // scrolled away from it.
    if (grid_.row != shown_row_ || grid_.col != shown_col_) {
        shown_row_ = grid_.row, shown_col_ = grid_.col;
        const QModelIndex current =
            model_.index(grid_.row - model_.header_rows(), grid_.col - model_.header_cols());
        // A cursor on a header row or column, or outside the grid, gives an invalid index, and
        // then no cell is selected.
        if (current.isValid()) {
            selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
            scrollTo(current);
        } else
            selectionModel()->clearSelection();
    }
}

void GridView::set_dpi(double dpi) {
    // The row height follows the font, not the dpi, so it is set before the early return.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    if (dpi == dpi_) return;
    dpi_ = dpi;
    apply_widths();
}

// The texts of the first kTitleRows rows, header rows included, by which sync notices a changed
// title and fits the widths again.
std::vector<std::string> GridView::titles() const {
    std::vector<std::string> texts;
    for (int r = 0; r < std::min(grid_.rows, kTitleRows); ++r)
        for (int c = 0; c < grid_.cols; ++c) texts.push_back(grid_.cell(r, c));
    return texts;
}

void GridView::apply_widths() {
    applied_widths_ = grid_.col_widths;
    applied_titles_ = titles();
    const auto& widths = grid_.col_widths;
    // A text's width to the fraction of a pixel (the view cuts a text that is
    // wider by a fraction), and what the style leaves around it: a cell's
    // margins and grid line, the header's margins.
    const QFontMetricsF metrics(font());
    const int cell_padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
    const int header_padding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    for (int c = 0; c < model_.columnCount(); ++c) {
        const int g = model_.grid_col(c);
        const auto index = static_cast<size_t>(g);
        if (index >= widths.size()) continue;  // no width of its own: the default
        // Zero hides the column; a negative width leaves it shown at the width it has.
        setColumnHidden(c, widths[index] == 0);
        if (widths[index] <= 0) continue;
        int width = to_pixels(widths[index], dpi_);
        // The grid's width is a minimum that the titles can raise: at 60 pixels, with a title 71.3
        // wide and 7 of padding, the column becomes 72 + 7 = 79.
        for (int r = 0; r < std::min(grid_.rows, kTitleRows); ++r)
            width = std::max(width, static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(grid_.cell(r, g))))) +
                                        (r < model_.header_rows() ? header_padding : cell_padding));
        setColumnWidth(c, width);
    }
    // With a header column, grid column 0 is drawn by the vertical header and is no model column,
    // so the loop above does not reach it.
    if (model_.header_cols() && !widths.empty() && widths[0] > 0)
        verticalHeader()->setFixedWidth(to_pixels(widths[0], dpi_));
}

// The cell an arrow key leads to, or nothing for another key or a step into the fixed cells or off
// the grid. Sideways steps pass over hidden columns: from column 3, with 4 and 5 hidden, Right
// gives 6, or nothing if the grid ends there.
std::optional<std::pair<int, int>> GridView::cell_towards(int key) const {
    const auto step = arrow_step(key);
    if (!step) return std::nullopt;
    const int dr = step->y(), dc = step->x();
    int row = grid_.row + dr, col = grid_.col + dc;
    while (dc != 0 && col >= grid_.fixed_cols && col < grid_.cols && grid_.column_hidden(col)) col += dc;
    if (row < grid_.fixed_rows || row >= grid_.rows || col < grid_.fixed_cols || col >= grid_.cols) return std::nullopt;
    return std::pair{row, col};
}

// Sends a request only; the selection on screen moves in sync, when grid_.row or grid_.col differs
// from what is shown.
void GridView::select(int row, int col) {
    take_({0, 0, ScenarioEvent::Verb::Select, target_, {}, {static_cast<double>(row), static_cast<double>(col)}});
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The cell cursor never rests where it cannot be seen.
    if (!grid_.column_hidden(grid_.col)) return;
    for (int col = grid_.col + 1; col < grid_.cols; ++col)
        if (!grid_.column_hidden(col)) return select(grid_.row, col);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // The selection belongs to the program: the arrows ask it to move the
    // cell cursor over the shown cells; the page keys only scroll.
    QScrollBar* vertical = verticalScrollBar();
    // Arrows on the numeric keypad carry KeypadModifier. With Shift or Ctrl held an arrow moves
    // nothing and ends in the switch below.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (const auto cell = cell_towards(event->key())) return select(cell->first, cell->second);
    }
    // The base class is not called for these keys, as it would move Qt's current cell without the
    // grid knowing.
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: return;  // at the edge
        case Qt::Key_PageUp: vertical->triggerAction(QAbstractSlider::SliderPageStepSub); return;
        case Qt::Key_PageDown: vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
        case Qt::Key_Home: vertical->triggerAction(QAbstractSlider::SliderToMinimum); return;
        case Qt::Key_End: vertical->triggerAction(QAbstractSlider::SliderToMaximum); return;
        default: break;
    }
    // The character code to send: 8 and 13 for Backspace and Enter, otherwise that of the first
    // printable character, such as 97 for "a".
    int code = 0;
    if (event->key() == Qt::Key_Backspace) {
        code = 8;
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        code = 13;
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        code = event->text().at(0).unicode();
    }
    if (code == 0) {
        // An ignored key event goes on to the parent widget, so a key with no use here, such as
        // Escape, can still act there.
        event->ignore();
        return;
    }
    take_({0, 0, ScenarioEvent::Verb::Key, target_, {}, {static_cast<double>(code)}});
}

void GridView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid()) return;
    // QTableView's own handler is not called, so the click selects nothing by itself. The cell
    // goes out in grid coordinates: with one header row, the top model row is sent as 1.
    take_({0, 0, ScenarioEvent::Verb::Mouse, target_, {},
           {static_cast<double>(model_.grid_row(at.row())), static_cast<double>(model_.grid_col(at.column()))}});
}

// The second press of a double click is no new press; nothing is edited in place.
void GridView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace velorin::gui
