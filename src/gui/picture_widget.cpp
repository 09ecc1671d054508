/*
 * Paints a picture box in two stages: a cached pixmap takes the background, artwork and both
 * canvases, and the line and shape controls are drawn over it at each paint event. The painted_*
 * fields record what the last paint used; refresh() compares the model with them to decide whether
 * to ask for a paint, and paint_layer() to choose between adding new items and starting again. Two
 * things are called overlay: picture_.overlay is a second canvas inside the pixmap, while overlay_
 * holds the controls above it.
 */
#include "gui/picture_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "gui/canvas_painter.h"
#include "gui/image_widget.h"
#include "gui/layout_units.h"

namespace velorin::gui {

namespace {

QColor colour(const ui::Rgb& c) { return QColor(c.r, c.g, c.b); }

bool same_primitive(const ui::Primitive& a, const ui::Primitive& b) {
    return a.type == b.type && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.count == b.count &&
           a.colour == b.colour && a.width == b.width && a.text == b.text;
}

}  // namespace

void paint_shape(QPainter& p, const ui::Shape& s, double dpi, double zoom) {
    const QRect r = to_pixels(s.rect, dpi);
    QPen pen(colour(s.border));
    // At least 1, since Qt takes a width of 0 as a cosmetic pen that ignores scaling.
    pen.setWidth(std::max(1, static_cast<int>(std::lround(s.border_width * zoom))));
    p.setPen(pen);
    p.setBrush(s.filled ? QBrush(colour(s.fill)) : Qt::NoBrush);
    // The pen straddles its outline, so the outline moves in by half the width: a border of 4
    // moves it 2 pixels on each side and stays within r.
    const int half = pen.width() / 2;
    const QRect inner = r.adjusted(half, half, -half, -half);
    switch (s.form) {
        case ui::Shape::Form::Rectangle: p.drawRect(inner); break;
        case ui::Shape::Form::RoundedRectangle: {
            const double radius = to_pixels(150, dpi);
            p.drawRoundedRect(inner, radius, radius);
            break;
        }
        case ui::Shape::Form::Circle: p.drawEllipse(inner); break;
    }
}

void paint_line(QPainter& p, const ui::Line& l, double dpi, double zoom) {
    QPen pen(colour(l.colour));
    pen.setWidthF(l.width * zoom);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // There are 1440 layout units to the inch, so at 96 dpi 15 units make a pixel. The division is
    // in floating point, which keeps fractions of a pixel.
    p.drawLine(QPointF(l.x1 * dpi / 1440, l.y1 * dpi / 1440), QPointF(l.x2 * dpi / 1440, l.y2 * dpi / 1440));
}

PictureWidget::PictureWidget(QWidget* parent, ui::Picture& picture, const ui::WindowModel& window, double dpi,
                             std::function<void(double, double)> on_mouse)
    : QWidget(parent), picture_(picture), window_(window), dpi_(dpi), on_mouse_(std::move(on_mouse)) {
    // Gathered once, as plain pointers: the controls must outlive their use here, and one added to
    // the window later is not picked up.
    for (const ui::Control* c : window.controls())
        if (c->parent == picture.name && (c->kind == ui::Kind::Line || c->kind == ui::Kind::Shape)) overlay_.push_back(c);
    // Qt then skips erasing the background, so each paint has to cover the whole widget, as the
    // pixmap does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::set_scale(double dpi, double zoom) {
    if (dpi == dpi_ && zoom == zoom_) return;
    dpi_ = dpi;
    zoom_ = zoom;
    // The zoom goes into the pixmap's drawing too, so the cached pixels no longer fit.
    layer_valid_ = false;
    update();
}

// Gives one number for a shape and five for a line. The list of controls is fixed after
// construction, so equal positions in two signatures mean the same field.
std::vector<int> PictureWidget::overlay_signature() const {
    std::vector<int> signature;
    for (const ui::Control* c : overlay_) {
        signature.push_back(c->visible);
        if (c->kind == ui::Kind::Line) {
            const auto& l = static_cast<const ui::Line&>(*c);
            signature.insert(signature.end(), {l.x1, l.y1, l.x2, l.y2});
        }
    }
    return signature;
}

// The overlay (a compared test) lies under what the canvas draws next; it
// changes seldom, so any change of it repaints the whole layer.
bool PictureWidget::overlay_changed() const {
    const ui::Canvas& overlay = picture_.overlay;
    return overlay.generation() != painted_overlay_generation_ || overlay.items().size() != painted_overlay_items_;
}

void PictureWidget::refresh() {
    // A hidden picture is painted when it shows; looking at its canvas now
    // would only do drawing that nobody sees.
    if (!isVisible()) return;
    const ui::Canvas& canvas = picture_.canvas;
    // The order of the tests matters: back() is reached only when the item count equals the
    // painted one and is above zero.
    const bool canvas_changed = !layer_valid_ || overlay_changed() || canvas.generation() != painted_generation_ ||
                                canvas.items().size() != painted_items_ ||
                                (painted_items_ > 0 && !same_primitive(canvas.items().back(), last_item_));
    if (canvas_changed || overlay_signature() != painted_overlay_) update();
}

void PictureWidget::paint_layer() {
    const ui::Canvas& canvas = picture_.canvas;
    // Unlike in refresh(), a longer list alone does not force a full redraw. With 100 items
    // painted and 120 present, item 99 is compared with the saved copy, and if it is unchanged
    // painting resumes at item 100. The count test comes first and keeps that index in range.
    const bool redraw_all = !layer_valid_ || overlay_changed() || layer_.size() != size() * devicePixelRatioF() ||
                            canvas.generation() != painted_generation_ || canvas.items().size() < painted_items_ ||
                            (painted_items_ > 0 && !same_primitive(canvas.items()[painted_items_ - 1], last_item_));
    if (redraw_all) {
        if (layer_.size() != size() * devicePixelRatioF()) {
            // The pixmap is sized in device pixels; setting its ratio lets the painter go on
            // working in widget coordinates.
            layer_ = QPixmap(size() * devicePixelRatioF());
            layer_.setDevicePixelRatio(devicePixelRatioF());
        }
        QPainter p(&layer_);
        p.fillRect(rect(), colour(picture_.back));
        if (!picture_.artwork.empty()) paint_artwork(p, rect(), picture_.artwork);
        paint_canvas(p, canvas, QRectF(rect()), zoom_, 0, zoom_, colour(picture_.back));
        paint_canvas(p, picture_.overlay, QRectF(rect()), zoom_, 0, zoom_, colour(picture_.back));
    } else if (canvas.items().size() > painted_items_) {
        QPainter p(&layer_);
        paint_canvas(p, canvas, QRectF(rect()), zoom_, painted_items_, zoom_, colour(picture_.back));
    }
    layer_valid_ = true;
    painted_generation_ = canvas.generation();
    painted_items_ = canvas.items().size();
    painted_overlay_generation_ = picture_.overlay.generation();
    painted_overlay_items_ = picture_.overlay.items().size();
    // A copy, so that a later change made to the item in place shows up in the comparison.
    if (painted_items_ > 0) last_item_ = canvas.items().back();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    paint_layer();
    QPainter p(this);
    p.drawPixmap(0, 0, layer_);
    p.setRenderHint(QPainter::Antialiasing);
    for (const ui::Control* c : overlay_) {
        if (!c->visible) continue;
        if (c->kind == ui::Kind::Shape) paint_shape(p, static_cast<const ui::Shape&>(*c), dpi_, zoom_);
        if (c->kind == ui::Kind::Line) paint_line(p, static_cast<const ui::Line&>(*c), dpi_, zoom_);
    }
    // Taken after drawing, so refresh() compares against what is on screen, whatever caused the
    // paint.
    painted_overlay_ = overlay_signature();
}

void PictureWidget::mousePressEvent(QMouseEvent* e) {
    const ui::Scale& s = picture_.canvas.scale();
    // Maps the pixel linearly onto the canvas scale: with left 0, right 10 and a width of 200, a
    // press at 50 gives 2.5. A scale whose top exceeds its bottom works too, as the difference is
    // then negative.
    const double x = s.left + (s.right - s.left) * e->position().x() / std::max(1, width());
    const double y = s.top + (s.bottom - s.top) * e->position().y() / std::max(1, height());
    on_mouse_(x, y);
}

}  // namespace velorin::gui
