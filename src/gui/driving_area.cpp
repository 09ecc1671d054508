/*
 * A bare widget: its constructor's settings let it take the focus while mouse events pass through.
 */
#include "gui/driving_area.h"

namespace velorin::gui {

DrivingArea::DrivingArea(QWidget* parent) : QWidget(parent) {
    setObjectName("Tablero");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

}  // namespace velorin::gui
