#pragma once
// Tabla_recorrido: the route table editor; its grid is the route table.

#include "ui/controls.h"

namespace velorin::ui {

struct TablaRecorrido : WindowModel {
    TablaRecorrido();
    Label Label1;
    TextBox N_tramos;
    Grid MSFlexGrid1;
    Button Command1, ChameleonBtn1, Command3;
};

}  // namespace velorin::ui
