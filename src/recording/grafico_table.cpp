/*
 * Copies the test's recording into the grid grafico.MSFlexGrid1, first the header rows and later
 * one row per sample. write_test_table_header sizes the grid, so it has to run before
 * write_test_table_sample, which skips cells the grid does not have.
 */
#include "recording/grafico_table.h"

#include "app/trainer.h"
#include "recording/setup.h"

namespace velorin {

void shape_test_table(ui::Grid& table, int rows) {
    table.resize(rows, kTestTableColumns);
    table.resizable_columns = true;
    for (int col = 1; col < kTestTableColumns; ++col) table.col_widths[static_cast<size_t>(col)] = 950;
    table.col_widths[0] = 3100;
}

void write_test_table_header(Trainer& t) {
    const Recording& recording = t.recording;
    ui::Grid& table = t.grafico.MSFlexGrid1;
    shape_test_table(table, recording.rows());
    // A recording without a header still gets a grid of the right size.
    if (!recording.header()) return;
    const RecordingHeader& header = *recording.header();
    for (int row = 1; row <= 3; ++row) table.cell(row, 0) = header.cell(row, 0);
    for (int col = 0; col <= static_cast<int>(header.titles.size()); ++col) table.cell(5, col) = header.cell(5, col);
}

void write_test_table_sample(Trainer& t, int sample) {
    const Recording& recording = t.recording;
    ui::Grid& table = t.grafico.MSFlexGrid1;
    const int row = sample + kFirstSampleRow;
    const char sep = t.decimal_separator();
    const int columns = static_cast<int>(recording.variables().size());
    // Recorded column c goes to grid column c + 1, since column 0 holds the sample number, counted
    // from 1.
    for (int c = 0; c < columns; ++c)
        if (table.has_cell(row, c + 1)) recording.text(table.cell(row, c + 1), sample, c, sep);
    if (table.has_cell(row, 0)) table.cell(row, 0) = std::to_string(sample + 1);
}

}  // namespace velorin
