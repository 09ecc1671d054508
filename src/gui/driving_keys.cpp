#include "gui/driving_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include "gui/instructor_panel.h"

namespace velorin::gui {

bool DrivingKeys::drives(const QObject* watched) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || QApplication::activeModalWidget() != nullptr) return false;
    if (widget->window() != dashboard_.window()) return false;
    // A window that is not active has no focus widget: keys sent to it
    // directly drive as they would on its dashboard.
    const QWidget* focus = QApplication::focusWidget();
    return focus == &dashboard_ || (focus == nullptr && widget == dashboard_.window());
}

bool DrivingKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The panel takes its own keys itself.
        if (watched == &panel_ || !drives(watched)) return false;
        return panel_.filter_key_event(static_cast<QKeyEvent*>(event));
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
        // The releases of keys held now would go to another window or control.
        if (watched == dashboard_.window() || watched == &dashboard_) panel_.release_held_keys();
        return false;
    default: return false;
    }
}

}  // namespace velorin::gui
