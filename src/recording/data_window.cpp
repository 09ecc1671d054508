#include "recording/data_window.h"

#include <algorithm>
#include <cmath>

#include "app/event_table.h"
#include "app/trainer.h"
#include "recording/comparison.h"
#include "recording/setup.h"
#include "recording/grafico_table.h"
#include "sim/rounding.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

constexpr int kReadoutColumns = 11;  // the columns after them are not read out

long test_samples(const Trainer& t) { return static_cast<long>(t.test_sample_index) + t.test_samples_left; }

// Sample k (from 0) of the test, within the test's samples.
long sample_within(const Trainer& t, long k) { return std::max(0L, std::min(k, test_samples(t) - 1)); }

long sample_at(const Trainer& t, double x) {
    const double scaled = round_half_even(static_cast<double>(test_samples(t)) * (x - kGraphLeft));
    return sample_within(t, std::isfinite(scaled) ? static_cast<long>(std::trunc(scaled / kGraphWidth)) : 0);
}

std::string sample_readout(const Trainer& t, long k) {
    const Recording& recording = t.recording;
    std::string line = "Nº" + std::to_string(k + 1) + " ";
    if (recording.header()) {
        const int columns = std::min(static_cast<int>(recording.variables().size()), kReadoutColumns);
        std::string value;
        for (int c = 0; c < columns; ++c) {
            const std::string& title = recording.header()->titles[static_cast<size_t>(c)];
            if (title.empty()) continue;
            value.clear();
            if (k < recording.samples()) recording.text(value, static_cast<int>(k), c, t.decimal_separator());
            line += title;
            line += '=';
            line += value;
            line += "  ";
        }
    }
    return line + comparison_readout(t, k);
}

}  // namespace

std::string test_readout(const Trainer& t, double x) { return sample_readout(t, sample_at(t, x)); }

void grafico_Load(Trainer& t) {
    // The test table exists before the first test.
    ui::Grid& table = t.grafico.MSFlexGrid1;
    table.fixed_cols = 0;
    table.fixed_rows = 1;
    table.title_row = kFirstSampleRow - 1;
    shape_test_table(table, kTableRowsBeforeAnyTest);
}

// The window has no close box; should the system close it, only the main
// window comes back, and grafico stays until its own Command2.
void grafico_Unload(Trainer& t) { t.principal.visible = true; }

void grafico_Pict1_MouseDown(Trainer& t, double x, double) {
    t.grafico.readout_sample = sample_at(t, x);
    t.grafico.Label1.caption = sample_readout(t, *t.grafico.readout_sample);
}

void grafico_Pict1_KeyDown(Trainer& t, int code) {
    if (code != kKeyLeft && code != kKeyRight) return;
    auto& shown = t.grafico.readout_sample;
    const long k = !shown ? 0 : *shown + (code == kKeyLeft ? -1 : 1);
    shown = sample_within(t, k);
    t.grafico.Label1.caption = sample_readout(t, *shown);
}

void grafico_MSFlexGrid1_MouseDown(Trainer& t, double row, double column) {
    ui::Grid& table = t.grafico.MSFlexGrid1;
    const int r = static_cast<int>(row), c = static_cast<int>(column);
    if (!table.has_cell(r, c) || r < table.fixed_rows || c < table.fixed_cols) return;
    table.row = r;
    table.col = c;
}

void grafico_Command2_Click(Trainer& t) {
    t.grafico.visible = false;
    t.principal.visible = true;
}

void grafico_Command3_Click(Trainer& t) {
    ui::Grafico& g = t.grafico;
    if (g.Pict1.visible) {
        g.Pict1.visible = false;
        g.MSFlexGrid1.visible = true;
        g.Command3.caption = t.text(98);
    } else {
        g.Pict1.visible = true;
        g.MSFlexGrid1.visible = false;
        g.Command3.caption = t.text(99);
    }
}

// The graph is printed whichever view is shown. The desktop makes its image
// of everything drawn so far at the size of the print buffer Picture2 and
// fits it to the page; a copy of the drawing itself would cost a full test
// tens of megabytes, so one is made only to print a compared test with it.
void grafico_Command4_Click(Trainer& t) {
    const ui::Picture& graph = t.grafico.Pict1;
    if (graph.overlay.items().empty()) {
        t.desktop.print(t.grafico.name, graph.canvas);
        return;
    }
    ui::Canvas with_comparison = graph.canvas;
    with_comparison.append(graph.overlay);
    t.desktop.print(t.grafico.name, with_comparison);
}

}  // namespace velorin
