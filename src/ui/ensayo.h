#pragma once
// Ensayo: the test set-up window (variables, period, duration).

#include "ui/controls.h"

namespace velorin::ui {

struct Ensayo : WindowModel {
    Ensayo();
    Label Label1;
    TextBox Tiempo_muestreo;
    Label Label2;
    TextBox Duracion_muestreo;
    Shape Shape1;
    // Five rows of three, in the window's order.
    CheckBox Carga_bateria, Corriente_bateria, Voltaje_bateria;
    CheckBox RPM_Motor, RPM_MG1, RPM_MG2;
    CheckBox Nwm_Motor, Nwm_MG1, Nwm_MG2;
    CheckBox PEDAL_ACELERADOR, PEDAL_FRENO, Velocidad;
    CheckBox Posicion_cambio, Desnivel_terreno, Recorrido;
    Button Command1, Command2;
};

}  // namespace velorin::ui
