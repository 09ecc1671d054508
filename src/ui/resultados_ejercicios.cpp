/*
 * Places a results grid above a full-width text line and two buttons, whose right edge at 12120
 * matches the grid's.
 */
#include "ui/resultados_ejercicios.h"

namespace velorin::ui {

ResultadosEjercicios::ResultadosEjercicios()
    : WindowModel("Resultados_ejercicios", 12240, 6960),
      Tabla(*this, "Tabla", {120, 120, 12000, 5880}),
      Aviso(*this, "Aviso", {120, 6090, 12000, 255}),
      Exportar(*this, "Exportar", {5880, 6435, 3000, 405}),
      Cerrar(*this, "Cerrar", {9120, 6435, 3000, 405}) {
    Tabla.fixed_cols = 0;
    Tabla.resizable_columns = true;
}

}  // namespace velorin::ui
