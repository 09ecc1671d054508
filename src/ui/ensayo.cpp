/*
 * Builds the test set-up window in its starting state. The initialiser list gives each control the
 * window, a name and a place; the body then sets what differs from the controls' defaults. The
 * check boxes take their places from a small grid helper and their colours from one loop over the
 * window's controls.
 */
#include "ui/ensayo.h"

namespace velorin::ui {

namespace {
// The pitch is wider than a box, leaving gaps of 100 across and 90 down. For row 4, column 2 the
// corner is 4500, 2880 and the box ends at 6500, 3210, still inside Shape1, which ends at 6680,
// 3360.
Rect box_at(int row, int column) { return {300 + column * 2100, 1200 + row * 420, 2000, 330}; }
}  // namespace

Ensayo::Ensayo()
    : WindowModel("Ensayo", 6900, 4500),
      Label1(*this, "Label1", {240, 180, 3600, 285}),
      Tiempo_muestreo(*this, "Tiempo_muestreo", {3960, 150, 900, 315}),
      Label2(*this, "Label2", {240, 600, 3600, 285}),
      Duracion_muestreo(*this, "Duracion_muestreo", {3960, 570, 900, 315}),
      Shape1(*this, "Shape1", Shape::Form::RoundedRectangle, {180, 1080, 6500, 2280}),
      Carga_bateria(*this, "Carga_bateria", box_at(0, 0)),
      Corriente_bateria(*this, "Corriente_batería", box_at(0, 1)),
      Voltaje_bateria(*this, "Voltaje_batería", box_at(0, 2)),
      RPM_Motor(*this, "RPM_Motor", box_at(1, 0)),
      RPM_MG1(*this, "RPM_MG1", box_at(1, 1)),
      RPM_MG2(*this, "RPM_MG2", box_at(1, 2)),
      Nwm_Motor(*this, "Nwm_Motor", box_at(2, 0)),
      Nwm_MG1(*this, "Nwm_MG1", box_at(2, 1)),
      Nwm_MG2(*this, "Nwm_MG2", box_at(2, 2)),
      PEDAL_ACELERADOR(*this, "PEDAL_ACELERADOR", box_at(3, 0)),
      PEDAL_FRENO(*this, "PEDAL_FRENO", box_at(3, 1)),
      Velocidad(*this, "Velocidad", box_at(3, 2)),
      Posicion_cambio(*this, "Posicion_cambio", box_at(4, 0)),
      Desnivel_terreno(*this, "Desnivel_terreno", box_at(4, 1)),
      Recorrido(*this, "Recorrido", box_at(4, 2)),
      Command1(*this, "Command1", {900, 3600, 2400, 405}),
      Command2(*this, "Command2", {3600, 3600, 2400, 405}) {
    tag = "0";
    Tiempo_muestreo.caption = "0,5";
    Tiempo_muestreo.read_only = true;
    Duracion_muestreo.caption = "1";
    Shape1.filled = true;
    Shape1.fill = {0, 0, 0};
    Nwm_MG1.caption = "Nw-m  MG1";
    Nwm_MG2.caption = "Nw-m MG2";
    // Selecting by kind means that a check box added to the window gets these colours without
    // being listed here.
    for (Control* c : controls()) {
        if (c->kind != Kind::CheckBox) continue;
        c->fore = {224, 224, 224};
        c->back = {0, 0, 0};
        c->transparent = false;
    }
}

}  // namespace velorin::ui
