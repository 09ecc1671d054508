/*
 * Lays out the route table editor and gives its grid a starting size that agrees with the segment
 * count shown in the box.
 */
#include "ui/tabla_recorrido.h"

namespace velorin::ui {

TablaRecorrido::TablaRecorrido()
    : WindowModel("Tabla_recorrido", 7860, 5040),
      Label1(*this, "Label1", {360, 195, 2190, 345}),
      N_tramos(*this, "N_tramos", {2625, 165, 1365, 315}),
      MSFlexGrid1(*this, "MSFlexGrid1", {330, 645, 7110, 3195}),
      Command1(*this, "Command1", {840, 4005, 6135, 405}),
      ChameleonBtn1(*this, "ChameleonBtn1", {855, 4440, 4140, 390}),
      Command3(*this, "Command3", {5100, 4440, 1890, 405}) {
    close_box = false;
    Label1.font.bold = true;
    Label1.align = 1;
    N_tramos.font.bold = true;
    N_tramos.caption = "10";
    Command1.font.underline = true;
    // Ten segments plus the heading row 0 make 11 rows; keep this in step with the "10" above.
    MSFlexGrid1.resize(11, 6);
}

}  // namespace velorin::ui
