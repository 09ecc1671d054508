/*
 * Lays out the route report as one name and value pair per figure, with the window height and the
 * button row computed from the number of figures.
 */
#include "ui/informe_recorrido.h"

namespace velorin::ui {

namespace {
constexpr int kLineHeight = 330, kFirstLine = 180;
}  // namespace

// With 11 figures the buttons start at 180 + 3630 + 210 = 4020 and the window is 4590 high; the
// last line, at 3480, ends at 3780.
InformeRecorrido::InformeRecorrido()
    : WindowModel("Informe_recorrido", 8100, kFirstLine + static_cast<int>(kRouteFigureCount) * kLineHeight + 780),
      Nombre(*this, "Nombre"),
      Valor(*this, "Valor"),
      Guardar(*this, "Guardar", {3780, kFirstLine + static_cast<int>(kRouteFigureCount) * kLineHeight + 210, 2040, 405}),
      Cerrar(*this, "Cerrar", {5940, kFirstLine + static_cast<int>(kRouteFigureCount) * kLineHeight + 210, 1980, 405}) {
    for (size_t i = 0; i < kRouteFigureCount; ++i) {
        const int y = kFirstLine + static_cast<int>(i) * kLineHeight;
        Nombre[i].rect = {180, y, 5640, 300};
        Valor[i].rect = {5880, y, 2040, 300};
        Valor[i].font.bold = true;
        Valor[i].align = 1;
    }
}

}  // namespace velorin::ui
