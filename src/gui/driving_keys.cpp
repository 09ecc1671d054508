/*
 * Routes key presses and releases from the main window to the on-screen panel before the focused
 * widget sees them. Each key event first passes a check of where it was headed and where the focus
 * is; one that passes goes to the panel, whose answer decides whether Qt still delivers it.
 */
#include "gui/driving_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "gui/instructor_panel.h"

namespace velorin::gui {

namespace {

bool takes_typing(const QWidget* w) {
    if (w == nullptr) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    return false;
}

}  // namespace

// Qt offers a key that a widget ignores to its parents in turn, so the watched object may be a
// plain container while the focus is still in a text box. Hence both are tested.
bool DrivingKeys::drives(const QObject* watched) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || QApplication::activeModalWidget() != nullptr) return false;
    if (widget->window() != &main_window_) return false;
    return !takes_typing(QApplication::focusWidget()) && !takes_typing(widget);
}

bool DrivingKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The panel takes its own keys itself.
        if (watched == &panel_ || !drives(watched)) return false;
        return panel_.filter_key_event(static_cast<QKeyEvent*>(event));
    // Returning false lets the window handle its deactivation as usual.
    case QEvent::WindowDeactivate:
        // The releases of keys held now would go to another window.
        if (watched == &main_window_) panel_.release_held_keys();
        return false;
    default: return false;
    }
}

}  // namespace velorin::gui
