/*
 * Lays out the lever diagram window: one grey picture covers its whole 6375 by 4245 area, with the
 * mode label near the right edge.
 */
#include "ui/graf_nomograma.h"

namespace velorin::ui {

GrafNomograma::GrafNomograma()
    : WindowModel("Graf_nomograma", 6375, 4245),
      grafico_epicicloidal(*this, "grafico_epicicloidal", {0, 0, 6375, 4245}),
      Label5(*this, "Label5", {6000, 3450, 330, 330}) {
    grafico_epicicloidal.back = {128, 128, 128};
    Label5.fore = {64, 64, 64};
    Label5.font.size = 12;
}

}  // namespace velorin::ui
