#include "gui/pen_batches.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velorin::gui {

namespace {

// From this many lines on, the pixels are looked at to draw a pen at a time
// (the map of them costs more than it saves on a short drawing).
constexpr size_t kLongDrawing = 10000;

bool same_points(const QLineF& a, const QLineF& b) {
    return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
}

// Pens that differ in colour alone put a line on the same pixels.
bool same_shape(const QPen& a, const QPen& b) {
    return a.widthF() == b.widthF() && a.style() == b.style() && a.capStyle() == b.capStyle() &&
           a.isCosmetic() == b.isCosmetic();
}

}  // namespace

PenBatches::PenBatches(QPainter& painter, std::vector<QPen> pens, std::vector<int> strands, const QRectF& target,
                       size_t lines)
    : painter_(painter), pens_(std::move(pens)), strands_(std::move(strands)), batches_(pens_.size()), in_use_(pens_.size()),
      batch_in_order_(pens_.size()) {
    device_ = painter.deviceTransform();
    identity_ = device_.type() == QTransform::TxNone;
    reorder_ = lines >= kLongDrawing && pens_.size() < kNoPen && painter.device() != nullptr &&
               !painter.testRenderHint(QPainter::Antialiasing) && device_.type() <= QTransform::TxScale;
    if (!reorder_) return;
    const QRect picture =
        device_.mapRect(target).toAlignedRect() & QRect(0, 0, painter.device()->width(), painter.device()->height());
    left_ = picture.left(), top_ = picture.top(), width_ = picture.width(), height_ = picture.height();
    const int tile = 1 << kTileShift;
    tiles_across_ = (std::max(0, width_) + tile - 1) >> kTileShift;
    tiles_.resize(static_cast<size_t>(tiles_across_) * static_cast<size_t>((std::max(0, height_) + tile - 1) >> kTileShift));
    const double scale = std::max(std::abs(device_.m11()), std::abs(device_.m22()));
    device_width_ = painter.device()->width(), device_height_ = painter.device()->height();
    for (size_t i = 0; i < pens_.size(); ++i) {
        const QPen& pen = pens_[i];
        size_t same = 0;
        while (!(same_shape(pens_[same], pen) && strands_[same] == strands_[i])) ++same;
        // A thin pen's strands paint on the rows (or columns) where its line does, shifted across.
        looks_.push_back({pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.capStyle() == Qt::FlatCap &&
                              pen.widthF() * scale <= 1,
                          ((pen.isCosmetic() ? 1 : pen.widthF() * scale) + strands_[i] - 1) / 2 + 0.5, same});
    }
}

inline PenBatches::Pixels PenBatches::pixels_of(double margin, const QPointF& a, const QPointF& b) const {
    // The pixel a clamped coordinate falls on.
    const auto pixel = [](double v, int low, int size) {
        v = std::clamp(v, low - 1.0, low + size + 0.0);
        const int towards_zero = static_cast<int>(v);
        return towards_zero - (v < towards_zero);
    };
    auto first = [&](double v, int low, int size) { return pixel(v - margin, low, size); };
    auto last = [&](double v, int low, int size) { return pixel(v + margin, low, size); };
    return {std::max(left_, first(std::min(a.x(), b.x()), left_, width_)),
            std::max(top_, first(std::min(a.y(), b.y()), top_, height_)),
            std::min(left_ + width_ - 1, last(std::max(a.x(), b.x()), left_, width_)),
            std::min(top_ + height_ - 1, last(std::max(a.y(), b.y()), top_, height_))};
}

// A thin solid line inside the picture goes out in one call with the other
// lines of its pen, turned to run down or to the right.
void PenBatches::place(size_t pen, const QLineF& line, const QPointF& a, const QPointF& b, std::optional<OnGrid> grid) {
    if (!grid && !std::isfinite(a.x() + a.y() + b.x() + b.y())) {
        // Nothing is known of where such a line lands: it keeps its place.
        flush_all();
        add_in_order(pen, line);
        flush(pen);
        return;
    }
    const Pixels pixels = pixels_of(looks_[pen].margin, a, b);
    if (pixels.empty()) return;  // wholly past the picture's edges
    wait(pen, {grid && grid->backwards ? QLineF(line.p2(), line.p1()) : line, pixels,
               grid && grid->steep && identity_ ? column_of(a, b) : -1, false, grid.has_value()});
}

// A steep thin line puts its pixel on each row where the line crosses the
// row, measured from within half a row of its ends on the painter's 1/64
// pixel grid: it strays from its ends by at most half its slope (in pixels
// a row), the grid's 1/64 pixel and the rounding of its steps, one 65536th
// of a pixel a row. The whole slope is allowed, twice what it may stray.
int PenBatches::column_of(const QPointF& a, const QPointF& b) const {
    const double slope = static_cast<double>(std::abs(on_64ths(b.x()) - on_64ths(a.x()))) /
                         std::abs(on_64ths(b.y()) - on_64ths(a.y()));
    const double reach = slope + 1.0 / 64 + (device_height_ + 2) / 65536;
    const double left = std::min(a.x(), b.x()) - reach, right = std::max(a.x(), b.x()) + reach;
    if (left < 0) return -1;
    const int column = static_cast<int>(left);
    return column == static_cast<int>(right) ? column : -1;
}

// The line waits in its pen's batch. Every waiting line of another pen that
// may touch its pixels is drawn first, as it came first, or left out when
// this one covers it exactly.
void PenBatches::wait(size_t pen, const Waiting& line) {
    const Pixels& pixels = line.pixels;
    Batch& batch = batches_[pen];
    const auto slot = static_cast<uint32_t>(batch.lines.size());
    const int right = (pixels.right - left_) >> kTileShift, bottom = (pixels.bottom - top_) >> kTileShift;
    for (int y = (pixels.top - top_) >> kTileShift; y <= bottom; ++y) {
        Tile* row = &tiles_[static_cast<size_t>(y) * static_cast<size_t>(tiles_across_)];
        for (int x = (pixels.left - left_) >> kTileShift; x <= right; ++x) {
            Tile& tile = row[x];
            OnTile* mine = nullptr;
            OnTile* free = nullptr;
            for (OnTile& on : tile) {
                bool waits = waiting(on);
                if (waits && on.pen != pen) {
                    make_way(pen, line.line, pixels, on);
                    waits = waiting(on);
                }
                if (!waits) {
                    if (!free) free = &on;
                } else if (on.pen == pen) {
                    mine = &on;
                }
            }
            if (mine) {
                mine->last = slot;
                continue;
            }
            if (!free) {
                // More pens wait on the tile than it keeps: the first is drawn.
                flush(tile[0].pen);
                free = &tile[0];
            }
            *free = {batch.round, slot, slot, static_cast<uint16_t>(pen)};
        }
    }
    batch.lines.push_back(line);
}

// The waiting lines of `other` on a tile are looked through for one that
// may touch the new line's pixels: the whole batch is drawn then, unless
// the new line covers that one exactly (the same points and pen shape), as
// its pixels would all be painted over.
void PenBatches::make_way(size_t pen, const QLineF& line, const Pixels& pixels, const OnTile& other) {
    Batch& batch = batches_[other.pen];
    if (other.last - other.first > kLongestLook) {
        flush(other.pen);
        return;
    }
    const bool same_shape = looks_[other.pen].shape == looks_[pen].shape;
    for (uint32_t slot = other.first; slot <= other.last; ++slot) {
        Waiting& w = batch.lines[slot];
        if (w.dropped || !w.pixels.meets(pixels)) continue;
        if (same_shape && same_points(w.line, line)) {
            w.dropped = true;
            continue;
        }
        flush(other.pen);
        return;
    }
}

void PenBatches::add_in_order(size_t pen, const QLineF& line) {
    if (pen != batch_in_order_ && batch_in_order_ < batches_.size()) flush(batch_in_order_);
    batch_in_order_ = pen;
    batches_[pen].lines.push_back({line, {}, -1, false, false});
}

// A call of many thin lines carries from one line to the next the way the
// previous one ran, and a line run the opposite way along the same axis
// gets half a pixel more at its start. A thin solid line is drawn the same
// whichever end comes first, so such lines go in one call, each turned to
// run down (a steep line) or to the right; any other line, or one reaching
// past the picture (cut there, it may change axis), gets a call of its own.
void PenBatches::flush(size_t pen) {
    Batch& batch = batches_[pen];
    if (batch.lines.empty()) return;
    use(pen);
    for (const Waiting& w : batch.lines) {
        if (w.dropped) continue;
        if (w.together) {
            gather(w);
            continue;
        }
        draw_together();
        draw(&w.line, 1);
    }
    draw_together();
    batch.lines.clear();
    ++batch.round;
}

void PenBatches::gather(const Waiting& line) {
    if (line.column < 0) {
        together_.push_back(line.line);
        return;
    }
    // Turned to run down: from its top to its bottom.
    const double top = line.line.y1(), bottom = line.line.y2();
    const int top_row = row_of(top), end_row = row_of(bottom);
    if (run_.first && line.column == run_.first->column && top_row <= run_.end_row && run_.top_row <= end_row) {
        if (top_row < run_.top_row) run_.top = top, run_.top_row = top_row;
        if (end_row > run_.end_row) run_.bottom = bottom, run_.end_row = end_row;
        ++run_.lines;
        return;
    }
    end_run();
    run_ = {&line, 1, top, bottom, top_row, end_row};
}

void PenBatches::end_run() {
    if (!run_.first) return;
    const double x = run_.first->column + 0.5;
    together_.push_back(run_.lines == 1 ? run_.first->line : QLineF(x, run_.top, x, run_.bottom));
    run_ = {};
}

void PenBatches::draw_together() {
    end_run();
    if (together_.empty()) return;
    draw(together_.data(), together_.size());
    together_.clear();
}

void PenBatches::draw(const QLineF* lines, size_t count) {
    const int strands = strands_[in_use_];
    if (strands == 1) {
        painter_.drawLines(lines, static_cast<int>(count));
        return;
    }
    const double pixel_x = device_.m11() == 0 ? 1 : 1 / std::abs(device_.m11());
    const double pixel_y = device_.m22() == 0 ? 1 : 1 / std::abs(device_.m22());
    strand_lines_.clear();
    for (size_t i = 0; i < count; ++i) {
        const QLineF& line = lines[i];
        const bool steep = std::abs(line.dx() * device_.m11()) < std::abs(line.dy() * device_.m22());
        // Whole pixels apart, so that every strand lands on the pixels of its line shifted.
        for (int k = 0; k < strands; ++k) {
            const int shift = k - (strands - 1) / 2;
            strand_lines_.push_back(steep ? line.translated(shift * pixel_x, 0) : line.translated(0, shift * pixel_y));
        }
    }
    painter_.drawLines(strand_lines_.data(), static_cast<int>(strand_lines_.size()));
}

// The waiting batches touch no pixel of one another, so they go out in any order.
void PenBatches::flush_all() {
    for (size_t pen = 0; pen < batches_.size(); ++pen) flush(pen);
}

void PenBatches::draw_waiting_then_use(size_t pen) {
    flush_all();
    use(pen);
}

void PenBatches::use(size_t pen) {
    if (pen == in_use_) return;
    painter_.setPen(pens_[pen]);
    in_use_ = pen;
}

}  // namespace velorin::gui
