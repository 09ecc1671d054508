#pragma once
// grafico: the test data window (graph or table, readout, print, export).

#include <optional>
#include <string>
#include <vector>

#include "ui/controls.h"

namespace velorin::ui {

// An earlier test read back from a file, drawn over the current graph.
struct ComparedTest {
    struct Column {
        int variable = 0;  // in the order of the test variables
        // Samples 1..: a variable with a curve as numbers (NaN where the
        // file's cell is empty), one without (the gear) as its texts.
        std::vector<double> numbers;
        std::vector<std::string> texts;
    };
    std::string file_name;  // without its folder
    int samples = 0;
    std::vector<Column> columns;  // in the file's order
};

struct Grafico : WindowModel {
    Grafico();
    Picture Pict1;
    Grid MSFlexGrid1;
    Label Label1;
    Button Command1, Command3, Command4, Grabar_pausa_datos, Command2;
    Button Exportar_CSV, Comparar;
    Label Label3, Label2;
    Picture Picture2;

    // Whether the simulation's pause stopped a recording test's sampling, so
    // that the resume restarts it (an armed test that was not recording
    // stays paused).
    bool sampling_stopped_by_pause = false;

    // The test compared with the current one (Comparar), drawn on the
    // overlay of Pict1.
    std::optional<ComparedTest> comparison;
};

}  // namespace velorin::ui
