#pragma once
// A picture box on screen: its background and artwork, its persistent
// drawing, and the lines and shapes it holds (needles, hubs) on top. What the
// canvas has drawn is cached: new primitives are painted onto the cache, and
// only a clear repaints everything.

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

#include "ui/controls.h"

namespace velorin::gui {

class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* parent, ui::Picture& picture, const ui::WindowModel& window, double dpi,
                  std::function<void(double, double)> on_mouse);

    // Schedules a repaint when the drawing or the lines and shapes on it changed.
    void refresh();
    // The window's scale: `dpi` includes the zoom, which also widens the pens.
    void set_scale(double dpi, double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<int> overlay_signature() const;
    void paint_layer();
    bool overlay_changed() const;

    ui::Picture& picture_;
    const ui::WindowModel& window_;
    double dpi_;
    double zoom_ = 1.0;
    std::function<void(double, double)> on_mouse_;
    std::vector<const ui::Control*> overlay_;  // lines and shapes held by the picture

    QPixmap layer_;  // background, artwork and canvas as last painted
    bool layer_valid_ = false;
    unsigned painted_generation_ = 0;
    size_t painted_items_ = 0;
    unsigned painted_overlay_generation_ = 0;
    size_t painted_overlay_items_ = 0;
    ui::Primitive last_item_;  // to notice a changed run at the end of the list
    std::vector<int> painted_overlay_;
};

// Lines and shapes drawn in a window or picture (layout units to pixels at
// `dpi`; their pixel widths grow with `zoom`).
void paint_shape(QPainter& p, const ui::Shape& s, double dpi, double zoom);
void paint_line(QPainter& p, const ui::Line& l, double dpi, double zoom);

}  // namespace velorin::gui
