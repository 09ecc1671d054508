/*
 * Decides which key events press a control and which choice an arrow leads to. choice_towards()
 * turns the key into a unit step with arrow_step() and scores the other choices by their centres;
 * nothing is kept between calls.
 */
#include "gui/window_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include <limits>

namespace velorin::gui {

bool presses(const QKeyEvent& event) {
    const int key = event.key();
    const bool press_key = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // The Enter key of the number pad carries the keypad modifier, so that one is not counted.
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return press_key && modifiers == Qt::NoModifier && !event.isAutoRepeat();
}

std::optional<QPoint> arrow_step(int key) {
    switch (key) {
        case Qt::Key_Up: return QPoint(0, -1);
        case Qt::Key_Down: return QPoint(0, 1);
        case Qt::Key_Left: return QPoint(-1, 0);
        case Qt::Key_Right: return QPoint(1, 0);
        default: return std::nullopt;
    }
}

QWidget* choice_towards(const QWidget& from, const std::vector<QWidget*>& choices, int key) {
    const auto step = arrow_step(key);
    if (!step) return nullptr;
    const int dx = step->x(), dy = step->y();
    const QPoint origin = from.mapTo(from.window(), from.rect().center());
    QWidget* best = nullptr;
    long best_cost = std::numeric_limits<long>::max();
    for (QWidget* w : choices) {
        if (w == &from || !w->isVisible() || !w->isEnabled()) continue;
        const QPoint d = w->mapTo(w->window(), w->rect().center()) - origin;
        const long along = dx * d.x() + dy * d.y();  // how far the way the arrow points
        const long across = dx != 0 ? std::abs(d.y()) : std::abs(d.x());
        // Choices level with the origin or behind it are left out, so the focus does not wrap
        // round.
        if (along <= 0) continue;
        // A choice in line with this one beats a nearer one off to the side.
        const long cost = along + 3 * across;
        // For the right arrow, a centre 100 to the right costs 100, one 40 to the right and 30
        // down costs 40 + 90 = 130. On a tie the earlier choice stays.
        if (cost < best_cost) best_cost = cost, best = w;
    }
    return best;
}

}  // namespace velorin::gui
