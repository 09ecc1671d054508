/*
 * Lays out the route report: two heading lines, a name and a value for each figure, then the
 * buttons. The number of figures decides where the buttons stand and how high the window is.
 */
#include "ui/informe_recorrido.h"

namespace velorin::ui {

namespace {
// The route and its date and time stand on the first two lines, the figures
// below them.
constexpr int kLineHeight = 330, kFirstLine = 180, kFirstFigureLine = kFirstLine + 2 * kLineHeight;
// For 11 figures this is 840 + 3630 + 210 = 4680, and the window is 5250 high.
constexpr int kButtonsTop = kFirstFigureLine + static_cast<int>(kRouteFigureCount) * kLineHeight + 210;
}  // namespace

InformeRecorrido::InformeRecorrido()
    : WindowModel("Informe_recorrido", 8100, kButtonsTop + 570),
      Recorrido(*this, "Recorrido", {180, kFirstLine, 7740, 300}),
      Fecha(*this, "Fecha", {180, kFirstLine + kLineHeight, 7740, 300}),
      Nombre(*this, "Nombre"),
      Valor(*this, "Valor"),
      Guardar(*this, "Guardar", {3780, kButtonsTop, 2040, 405}),
      Cerrar(*this, "Cerrar", {5940, kButtonsTop, 1980, 405}) {
    Recorrido.font.bold = true;
    for (size_t i = 0; i < kRouteFigureCount; ++i) {
        const int y = kFirstFigureLine + static_cast<int>(i) * kLineHeight;
        Nombre[i].rect = {180, y, 5640, 300};
        // Ends at 5880 + 2040 = 7920, level with the heading lines.
        Valor[i].rect = {5880, y, 2040, 300};
        Valor[i].font.bold = true;
        Valor[i].align = 1;
    }
}

}  // namespace velorin::ui
