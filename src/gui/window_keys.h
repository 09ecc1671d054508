#pragma once
// The keys every window's controls share: Space and Enter press what has the
// focus, and the arrows move the focus between a window's choices (the route
// chooser's entries, the analog-output variables) the way they point.

#include <QPoint>

#include <optional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace velorin::gui {

// Space, Enter or Return, pressed without a modifier and not repeated.
bool presses(const QKeyEvent& event);

// The step an arrow key points (x to the right, y down), or nullopt for another key.
std::optional<QPoint> arrow_step(int key);

// The choice among `choices` (visible and enabled ones only) nearest to
// `from` in the direction of an arrow key, or nullptr when `key` is no arrow
// or nothing lies that way.
QWidget* choice_towards(const QWidget& from, const std::vector<QWidget*>& choices, int key);

}  // namespace velorin::gui
