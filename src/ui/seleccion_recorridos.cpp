/*
 * Builds the route selection window: six yellow route lines on a black panel, five of them with a
 * small square at their left for opening the route in the editor. Places are written out one by
 * one, so a line and its square have to be moved together.
 */
#include "ui/seleccion_recorridos.h"

namespace velorin::ui {

SeleccionRecorridos::SeleccionRecorridos()
    : WindowModel("Seleccion_recorridos", 7200, 4170),
      Label11(*this, "Label11", {360, 120, 2175, 315}),
      Shape1(*this, "Shape1", Shape::Form::RoundedRectangle, {225, 465, 6750, 2850}),
      Label1(*this, "Label1", {1485, 705, 4905, 360}),
      Label2(*this, "Label2", {1485, 1095, 4905, 360}),
      Label3(*this, "Label3", {1485, 1500, 4905, 360}),
      Label4(*this, "Label4", {1485, 1890, 4905, 360}),
      Label5(*this, "Label5", {1485, 2295, 4905, 360}),
      Label12(*this, "Label12", {1485, 2685, 4905, 360}),
      Label6(*this, "Label6", {1200, 750, 315, 315}),
      Label7(*this, "Label7", {1185, 1095, 315, 315}),
      Label8(*this, "Label8", {1155, 1560, 315, 315}),
      Label9(*this, "Label9", {1170, 1905, 315, 315}),
      Label10(*this, "Label10", {1200, 2400, 315, 315}),
      Command2(*this, "Command2", {4920, 3600, 2025, 405}) {
    tag = "0";
    Label11.fore = {0, 0, 128};
    Label11.font.bold = true;
    Shape1.filled = true;
    Shape1.fill = {0, 0, 0};
    Shape1.border = {0, 0, 255};
    Shape1.border_width = 4;
    // Label12 is the sixth line, below Label5, despite its number. Label6 to Label10 are the
    // squares beside Label1 to Label5, in that order, and Label12 has none.
    for (Label* l : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label12}) {
        l->fore = {255, 255, 0};
        l->back = {0, 0, 0};
        l->font.size = 9.75;
    }
    // The click areas that open a route in the text editor are drawn as small
    // framed squares with a pencil, so a teacher can find them.
    for (Label* l : {&Label6, &Label7, &Label8, &Label9, &Label10}) {
        l->border = true;
        l->fore = {255, 255, 0};
        l->caption = "\u270E";
        l->align = 2;
    }
}

}  // namespace velorin::ui
