#pragma once
// Programar_recorrido: the route window with the profile chart and the
// start, pause and end buttons of a route run.

#include "ui/controls.h"

namespace velorin::ui {

struct ProgramarRecorrido : WindowModel {
    ProgramarRecorrido();
    Picture Pict1;
    Label final_ensayo;
    Image Pedales;
    Button Command_Pause, Command_StartRecorrido, Command_EndRecorrido;
    Button Command7, Command1, Grabar_pausa_datos, Command6;
};

}  // namespace velorin::ui
