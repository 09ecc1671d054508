/*
 * Builds the route window before a run: a white chart fills the upper part and the run's controls
 * sit below it. The start button is in view, while the pause, end and recording buttons, the
 * pedals and the end message wait hidden.
 */
#include "ui/programar_recorrido.h"

namespace velorin::ui {

ProgramarRecorrido::ProgramarRecorrido()
    : WindowModel("Programar_recorrido", 13920, 7650),
      Pict1(*this, "Pict1", {45, 45, 13830, 6330}),
      final_ensayo(*this, "final_ensayo", {315, 6720, 1515, 300}),
      Pedales(*this, "Pedales", {6375, 6720, 1785, 855}),
      Command_Pause(*this, "Command_Pause", {9480, 6600, 2010, 405}),
      Command_StartRecorrido(*this, "Command_StartRecorrido", {11610, 6600, 2235, 405}),
      Command_EndRecorrido(*this, "Command_EndRecorrido", {11610, 6600, 2235, 405}),
      Command7(*this, "Command7", {180, 7155, 2325, 400}),
      Command1(*this, "Command1", {2685, 7155, 3405, 405}),
      Grabar_pausa_datos(*this, "Grabar_pausa_datos", {9480, 7170, 2040, 390}),
      Command6(*this, "Command6", {12105, 7150, 1755, 400}) {
    close_box = false;
    Pict1.back = {255, 255, 255};
    final_ensayo.fore = {255, 0, 0};
    final_ensayo.font.italic = true;
    final_ensayo.align = 2;
    Pedales.artwork = "pedals";
    Command7.font.underline = Command1.font.underline = true;
    Grabar_pausa_datos.back = {255, 128, 128};
    // Command_EndRecorrido has exactly the rectangle of Command_StartRecorrido, so only one of
    // them may show; start is left visible here. Code that begins or ends a run has to switch both
    // flags.
    for (Control* c : {static_cast<Control*>(&final_ensayo), static_cast<Control*>(&Pedales),
                       static_cast<Control*>(&Command_Pause), static_cast<Control*>(&Command_EndRecorrido),
                       static_cast<Control*>(&Grabar_pausa_datos)})
        c->visible = false;
}

}  // namespace velorin::ui
