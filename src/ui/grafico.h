#pragma once
// grafico: the test data window (graph or table, readout, print, export).

#include "ui/controls.h"

namespace velorin::ui {

struct Grafico : WindowModel {
    Grafico();
    Picture Pict1;
    Grid MSFlexGrid1;
    Label Label1;
    Button Command1, Command3, Command4, Grabar_pausa_datos, Command2;
    Label Label3, Label2;
    Picture Picture2;

    // Whether the simulation's pause stopped a recording test's sampling, so
    // that the resume restarts it (an armed test that was not recording
    // stays paused).
    bool sampling_stopped_by_pause = false;
};

}  // namespace velorin::ui
