/*
 * Builds the test data window in its starting state, with the graph shown and the table hidden.
 * Both fill the same rectangle, so switching between them means changing both flags.
 */
#include "ui/grafico.h"

namespace velorin::ui {

Grafico::Grafico()
    : WindowModel("grafico", 13000, 8340),
      Pict1(*this, "Pict1", {90, 90, 12825, 6780}),
      MSFlexGrid1(*this, "MSFlexGrid1", {90, 90, 12825, 6780}),
      Label1(*this, "Label1", {90, 6930, 12825, 285}),
      Command1(*this, "Command1", {90, 7350, 2100, 405}),
      Command3(*this, "Command3", {2280, 7350, 2100, 405}),
      Command4(*this, "Command4", {4470, 7350, 2100, 405}),
      Grabar_pausa_datos(*this, "Grabar_pausa_datos", {6660, 7350, 1500, 405}),
      Command2(*this, "Command2", {11400, 7350, 1515, 405}),
      Exportar_CSV(*this, "Exportar_CSV", {90, 7845, 2100, 405}),
      Comparar(*this, "Comparar", {2280, 7845, 2100, 405}),
      Label3(*this, "Label3", {8300, 7400, 2800, 285}),
      Label2(*this, "Label2", {8300, 7400, 2800, 285}),
      Picture2(*this, "Picture2", {0, 0, 12825, 6780}) {
    close_box = false;
    Pict1.back = {255, 255, 255};
    MSFlexGrid1.visible = false;
    MSFlexGrid1.resizable_columns = true;
    // A Grid starts with one fixed column; this table has none.
    MSFlexGrid1.fixed_cols = 0;
    MSFlexGrid1.resize(2, 2);
    Grabar_pausa_datos.visible = false;
    Grabar_pausa_datos.back = {255, 128, 128};
    Grabar_pausa_datos.fore = {0, 0, 255};
    // The readout of many variables and a compared test: all the room between the graph and the buttons.
    Label1.wrap_place = {90, 6875, 12825, 470};
    // These two share one place, 8300 to 11100, in the gap between Grabar_pausa_datos (ends at
    // 8160) and Command2 (starts at 11400).
    Label3.visible = Label2.visible = false;
    Label3.fore = {0, 0, 128};
    Label2.fore = {128, 0, 0};
    Label3.font.italic = Label2.font.italic = true;
    // As large as Pict1 but placed at (0, 0), so it would overlap the graph if shown.
    Picture2.visible = false;
}

}  // namespace velorin::ui
