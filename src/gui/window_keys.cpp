#include "gui/window_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include <limits>

namespace velorin::gui {

bool presses(const QKeyEvent& event) {
    const int key = event.key();
    const bool press_key = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return press_key && modifiers == Qt::NoModifier && !event.isAutoRepeat();
}

QWidget* choice_towards(const QWidget& from, const std::vector<QWidget*>& choices, int key) {
    int dx = 0, dy = 0;
    switch (key) {
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        default: return nullptr;
    }
    const QPoint origin = from.mapTo(from.window(), from.rect().center());
    QWidget* best = nullptr;
    long best_cost = std::numeric_limits<long>::max();
    for (QWidget* w : choices) {
        if (w == &from || !w->isVisible() || !w->isEnabled()) continue;
        const QPoint d = w->mapTo(w->window(), w->rect().center()) - origin;
        const long along = dx * d.x() + dy * d.y();  // how far the way the arrow points
        const long across = dx != 0 ? std::abs(d.y()) : std::abs(d.x());
        if (along <= 0) continue;
        // A choice in line with this one beats a nearer one off to the side.
        const long cost = along + 3 * across;
        if (cost < best_cost) best_cost = cost, best = w;
    }
    return best;
}

}  // namespace velorin::gui
