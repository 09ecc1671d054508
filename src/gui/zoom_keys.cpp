/*
 * Binds the zoom shortcuts of a window to callbacks that read and set its zoom. The shortcuts
 * belong to the window and the connections keep copies of the callbacks, so whatever those refer
 * to must outlive the window.
 */
#include "gui/zoom_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace velorin::gui {

// The shortcuts below pass on unclamped values.
double clamp_zoom(double zoom) { return std::clamp(zoom, kSmallestZoom, kLargestZoom); }

void add_zoom_keys(QWidget& window, const std::function<double()>& zoom,
                   const std::function<void(double)>& set_zoom, const std::function<double()>& default_zoom) {
    // Ctrl+= is Ctrl+Plus on keyboards where Plus needs Shift.
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        QObject::connect(new QShortcut(keys, &window), &QShortcut::activated, &window,
                         [zoom, set_zoom] { set_zoom(zoom() * kZoomStep); });
    // Dividing undoes a step up: 1.1 returns to 1.0, where multiplying by 0.9 would give 0.99.
    QObject::connect(new QShortcut(QKeySequence(QKeySequence::ZoomOut), &window), &QShortcut::activated, &window,
                     [zoom, set_zoom] { set_zoom(zoom() / kZoomStep); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &window), &QShortcut::activated, &window,
                     [set_zoom, default_zoom] { set_zoom(default_zoom()); });
}

}  // namespace velorin::gui
