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
};

}  // namespace velorin::ui
