#pragma once
// A grid of text cells on screen: a table view over a model that reads the
// window model's cells where they are, so a test of 32,761 rows costs no
// more than the rows in sight. The first fixed row and column become the
// headers; further fixed rows or columns are shaded cells.

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/scenario.h"
#include "ui/controls.h"

namespace velorin {
class Trainer;
}

namespace velorin::gui {

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const ui::Grid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Grid row and column of a model index, and back.
    int header_rows() const { return grid_.fixed_rows > 0 ? 1 : 0; }
    int header_cols() const { return grid_.fixed_cols > 0 ? 1 : 0; }
    int grid_row(int model_row) const { return model_row + header_rows(); }
    int grid_col(int model_col) const { return model_col + header_cols(); }

    // Follows the grid: a new shape resets the model, changed cells in
    // rows [first_row, last_row] are announced.
    void sync(int first_row, int last_row);

private:
    const ui::Grid& grid_;
    int rows_ = -1, cols_ = -1, header_rows_ = -1, header_cols_ = -1;
    size_t seen_ = 0;  // digest of the cells in sight and of the headers
};

class GridView : public QTableView {
public:
    // `target` is "Window.Grid"; `take` hands each event to the program.
    GridView(QWidget* parent, const ui::Grid& grid, std::string target, double dpi,
             std::function<void(const ScenarioEvent&)> take);

    void sync();
    // The window's scale (its DPI with the zoom): column widths and row height follow it.
    void set_dpi(double dpi);
    GridModel& grid_model() { return model_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void apply_widths();
    // The shown cell an arrow key moves the cursor to, if any; and asking the program to move it.
    std::optional<std::pair<int, int>> cell_towards(int key) const;
    void select(int row, int col);
    std::vector<std::string> titles() const;

    const ui::Grid& grid_;
    std::string target_;
    double dpi_;
    std::function<void(const ScenarioEvent&)> take_;
    GridModel model_;
    std::vector<int> applied_widths_;  // the program's widths last applied; the user's resizing stays
    std::vector<std::string> applied_titles_;  // the title rows the widths were last fitted to
    bool applied_resizable_ = false;
    int shown_row_ = -1, shown_col_ = -1;
};

}  // namespace velorin::gui
