#pragma once
// Tabla_recorrido: the route table editor; its grid shows the Route.

#include "ui/controls.h"

namespace velorin::ui {

struct TablaRecorrido : WindowModel {
    TablaRecorrido();
    Label Label1;
    TextBox N_tramos;
    Grid MSFlexGrid1;
    Button Command1, ChameleonBtn1, Command3;

    // N_tramos' text was written by the route file reader: its change
    // handling lets it pass once instead of drawing a new table.
    bool route_loading = false;
};

}  // namespace velorin::ui
