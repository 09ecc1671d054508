#pragma once
// The data window's table, grafico.MSFlexGrid1, as a view of the test's
// recording: its header rows written at the set-up, a row at every sample,
// in the regional notation. Nothing reads it back.

namespace velorin {

class Trainer;
namespace ui {
struct Grid;
}

// The table's shape: `rows` rows of the test table's columns, the first
// column wide enough for the header lines.
void shape_test_table(ui::Grid& table, int rows);
// The table of a new test: its rows and its header rows.
void write_test_table_header(Trainer& t);
// The table's row of sample `sample` (from 0) of the recording.
void write_test_table_sample(Trainer& t, int sample);

}  // namespace velorin
