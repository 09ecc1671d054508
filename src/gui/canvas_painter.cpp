#include "gui/canvas_painter.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/contrast.h"
#include "gui/layout_units.h"
#include "gui/pen_batches.h"

namespace velorin::gui {

namespace {

// Where a scale's user coordinates land in the target.
struct Placement {
    double left, top, width, height;  // of the scale
    QRectF target;

    Placement(const ui::Scale& s, const QRectF& target)
        : left(s.left), top(s.top), width(s.right - s.left), height(s.bottom - s.top), target(target) {}
    QPointF at(double x, double y) const {
        return {target.left() + (width == 0 ? 0 : (x - left) / width * target.width()),
                target.top() + (height == 0 ? 0 : (y - top) / height * target.height())};
    }
};

QColor colour(const ui::Rgb& c) { return QColor(c.r, c.g, c.b); }

// Above the design size a screen's lines are as many whole pixels wide as
// their width at the zoom rounds to, drawn as that many one-pixel lines side
// by side: Qt strokes a line of a fractional width as an outline to fill,
// which took five times as long as the whole graph at the design size. A
// line grows to twice its width at most (zoom 2): beyond that each frame of
// the largest test's graph took longer than a smooth resize allows.
// Antialiased painting (the print), and the design size and below, keep the
// pen's own width.
constexpr int kWidestStrands = 2;  // per pixel of a line's width
struct LineWidth {
    double pen;
    int strands;
};
LineWidth width_of(const ui::DisplayList::Style& s, double pixel_scale, bool antialiased) {
    const int width = std::max(1, s.width);
    if (antialiased || pixel_scale <= 1) return {width * pixel_scale, 1};
    return {1, std::clamp(static_cast<int>(std::lround(width * pixel_scale)), 1, kWidestStrands * width)};
}

QPen pen_of(const ui::DisplayList::Style& s, double width, const QColor& background) {
    QPen pen(on_background(colour(s.colour), background));
    pen.setWidthF(width);
    pen.setStyle(s.dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The pens of a list's styles, one for each look (a list has a few dozen
// styles, the graph's curves and texts share a handful of looks), and where
// each style's scale puts its points.
struct Pens {
    struct OfStyle {
        ui::Primitive::Type type;
        size_t pen;
        Placement placement;
    };
    std::vector<QPen> pens;
    std::vector<int> strands;  // of each pen
    std::vector<OfStyle> of_style;

    Pens(const std::vector<ui::DisplayList::Style>& styles, double pixel_scale, bool antialiased, const QRectF& target,
         const QColor& background) {
        of_style.reserve(styles.size());
        for (const ui::DisplayList::Style& s : styles) {
            const LineWidth width = width_of(s, pixel_scale, antialiased);
            QPen pen = pen_of(s, width.pen, background);
            size_t same = 0;
            while (same < pens.size() && !(pens[same] == pen && strands[same] == width.strands)) ++same;
            of_style.push_back({s.type, same, Placement(s.scale, target)});
            if (same == pens.size()) {
                pens.push_back(std::move(pen));
                strands.push_back(width.strands);
            }
        }
    }
};

// A run of a thousand bar lines covers a few dozen pixel rows. Each line of
// a bar is drawn on the whole pixel row (or column) it covers most, so lines
// closer than a pixel fill the bar instead of blending into stripes; a line
// that lands on the pixels of the previous one is skipped.
void add_run(PenBatches& batches, size_t pen, const ui::DisplayList::Entry& e, const ui::DisplayList::Extra& run,
             const Placement& placement) {
    const QRectF& target = placement.target;
    QLineF previous;
    for (int i = 0; i < run.count; ++i) {
        const QPointF a = placement.at(e.x1 + i * run.step_x, e.y1 + i * run.step_y);
        const QPointF b = placement.at(e.x2 + i * run.step_x, e.y2 + i * run.step_y);
        const bool horizontal = a.y() == b.y(), vertical = a.x() == b.x();
        if (run.count == 1 || horizontal == vertical) {
            batches.add(pen, QLineF(a, b));
            continue;
        }
        const double across = horizontal ? a.y() : a.x();
        const double low = horizontal ? target.top() : target.left();
        const double high = std::ceil(horizontal ? target.bottom() : target.right()) - 1;
        const double centre = std::clamp(std::floor(across), low, std::max(low, high)) + 0.5;
        const QLineF line = horizontal ? QLineF(a.x(), centre, b.x(), centre) : QLineF(centre, a.y(), centre, b.y());
        if (i > 0 && line == previous) continue;
        batches.add(pen, line);
        previous = line;
    }
}

}  // namespace

void paint_canvas(QPainter& painter, const ui::Canvas& canvas, const QRectF& target, double pixel_scale,
                  size_t first, double text_scale, const QColor& background) {
    painter.save();
    painter.setClipRect(target);
    const ui::DisplayList& list = canvas.items();
    const auto& entries = list.entries();
    const auto& styles = list.styles();
    const Pens pens(styles, pixel_scale, painter.testRenderHint(QPainter::Antialiasing), target, background);
    const ui::DisplayList::Style* font_in_use = nullptr;
    {
        PenBatches batches(painter, pens.pens, pens.strands, target, entries.size() - std::min(first, entries.size()));
        for (size_t index = first, count = entries.size(); index < count; ++index) {
            const ui::DisplayList::Entry& e = entries[index];
            const Pens::OfStyle& look = pens.of_style[e.style];
            switch (look.type) {
                case ui::Primitive::Type::Line:
                    if (e.extra == ui::DisplayList::kPlain)
                        batches.add(look.pen, QLineF(look.placement.at(e.x1, e.y1), look.placement.at(e.x2, e.y2)));
                    else
                        add_run(batches, look.pen, e, list.extra(e), look.placement);
                    break;
                case ui::Primitive::Type::Point:
                    batches.draw_waiting_then_use(look.pen);
                    painter.drawPoint(look.placement.at(e.x1, e.y1));
                    break;
                case ui::Primitive::Type::Text: {
                    batches.draw_waiting_then_use(look.pen);
                    const ui::DisplayList::Style& s = styles[e.style];
                    if (!font_in_use || font_in_use->font_size != s.font_size || font_in_use->bold != s.bold) {
                        painter.setFont(layout_font(s.font_size, s.bold, text_scale));
                        font_in_use = &s;
                    }
                    const QRectF box(look.placement.at(e.x1, e.y1), QSizeF(target.width() * 4, target.height() * 4));
                    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                     QString::fromStdString(list.extra(e).text));
                    break;
                }
            }
        }
    }
    painter.restore();
}

}  // namespace velorin::gui
