#pragma once
// Seleccion_recorridos: the predefined route chooser.

#include "ui/controls.h"

namespace velorin::ui {

struct SeleccionRecorridos : WindowModel {
    SeleccionRecorridos();
    Label Label11;
    Shape Shape1;
    Label Label1, Label2, Label3, Label4, Label5, Label12;  // route entries
    Label Label6, Label7, Label8, Label9, Label10;          // click areas that open a route file
    Button Command2;
};

}  // namespace velorin::ui
