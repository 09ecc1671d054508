#include "gui/canvas_painter.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "gui/layout_units.h"

namespace velorin::gui {

namespace {

QPointF map(const ui::Scale& s, double x, double y, const QRectF& target) {
    const double w = s.right - s.left, h = s.bottom - s.top;
    return {target.left() + (w == 0 ? 0 : (x - s.left) / w * target.width()),
            target.top() + (h == 0 ? 0 : (y - s.top) / h * target.height())};
}

QColor colour(const ui::Rgb& c) { return QColor(c.r, c.g, c.b); }

}  // namespace

void paint_canvas(QPainter& painter, const ui::Canvas& canvas, const QRectF& target, double pixel_scale,
                  size_t first, double text_scale) {
    painter.save();
    painter.setClipRect(target);
    const auto& items = canvas.items();
    for (size_t index = first; index < items.size(); ++index) {
        const ui::Primitive& p = items[index];
        QPen pen(colour(p.colour));
        pen.setWidthF(std::max(1, p.width) * pixel_scale);
        pen.setStyle(p.dotted ? Qt::DotLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        switch (p.type) {
            case ui::Primitive::Type::Line: {
                // A run of a thousand bar lines covers a few dozen pixel rows.
                // Each line of a bar is drawn on the whole pixel row (or
                // column) it covers most, so lines closer than a pixel fill
                // the bar instead of blending into stripes; a line that lands
                // on the pixels of the previous one is skipped.
                QLineF previous;
                for (int i = 0; i < p.count; ++i) {
                    const QPointF a = map(p.scale, p.x1 + i * p.step_x, p.y1 + i * p.step_y, target);
                    const QPointF b = map(p.scale, p.x2 + i * p.step_x, p.y2 + i * p.step_y, target);
                    const bool horizontal = a.y() == b.y(), vertical = a.x() == b.x();
                    if (p.count == 1 || horizontal == vertical) {
                        painter.drawLine(a, b);
                        continue;
                    }
                    const double across = horizontal ? a.y() : a.x();
                    const double low = horizontal ? target.top() : target.left();
                    const double high = std::ceil(horizontal ? target.bottom() : target.right()) - 1;
                    const double centre = std::clamp(std::floor(across), low, std::max(low, high)) + 0.5;
                    const QLineF line = horizontal ? QLineF(a.x(), centre, b.x(), centre) : QLineF(centre, a.y(), centre, b.y());
                    if (i > 0 && line == previous) continue;
                    painter.drawLine(line);
                    previous = line;
                }
                break;
            }
            case ui::Primitive::Type::Point: painter.drawPoint(map(p.scale, p.x1, p.y1, target)); break;
            case ui::Primitive::Type::Text: {
                painter.setFont(layout_font(p.font_size, p.bold, text_scale));
                const QRectF box(map(p.scale, p.x1, p.y1, target), QSizeF(target.width() * 4, target.height() * 4));
                painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(p.text));
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace velorin::gui
