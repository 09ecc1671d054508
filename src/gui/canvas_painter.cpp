#include "gui/canvas_painter.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

namespace velorin::gui {

namespace {

QPointF map(const ui::Scale& s, double x, double y, const QRectF& target) {
    const double w = s.right - s.left, h = s.bottom - s.top;
    return {target.left() + (w == 0 ? 0 : (x - s.left) / w * target.width()),
            target.top() + (h == 0 ? 0 : (y - s.top) / h * target.height())};
}

QColor colour(const ui::Rgb& c) { return QColor(c.r, c.g, c.b); }

}  // namespace

void paint_canvas(QPainter& painter, const ui::Canvas& canvas, const QRectF& target, double pixel_scale) {
    painter.save();
    painter.setClipRect(target);
    for (const ui::Primitive& p : canvas.items()) {
        QPen pen(colour(p.colour));
        pen.setWidthF(std::max(1, p.width) * pixel_scale);
        pen.setStyle(p.dotted ? Qt::DotLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const QPointF a = map(p.scale, p.x1, p.y1, target);
        switch (p.type) {
            case ui::Primitive::Type::Line:
                for (int i = 0; i < p.count; ++i)
                    painter.drawLine(map(p.scale, p.x1 + i * p.step_x, p.y1 + i * p.step_y, target),
                                     map(p.scale, p.x2 + i * p.step_x, p.y2 + i * p.step_y, target));
                break;
            case ui::Primitive::Type::Point: painter.drawPoint(a); break;
            case ui::Primitive::Type::Text: {
                QFont font = painter.font();
                font.setPointSizeF(p.font_size);
                font.setBold(p.bold);
                painter.setFont(font);
                const QRectF box(a, QSizeF(target.width() * 4, target.height() * 4));
                painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(p.text));
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace velorin::gui
