#pragma once
// Lines drawn a pen at a time, with the pixels of drawing them one by one in
// their order: the pen is set only when it changes. On a long drawing
// without antialiasing (the test graph's fifteen curves drawn in turn, half
// a million lines) a line may also wait for more of its pen while lines of
// other pens are drawn, as long as none of those can touch its pixels; and
// a line that a later line of another pen covers exactly (the same points,
// the same width and dots) is not drawn at all, as its pixels would all be
// painted over. A thin solid line whose ends round to the same pixel row
// or column paints no pixel there and is not drawn at all (a long test has
// dozens of samples to a pixel column).

#include <QLineF>
#include <QRectF>
#include <QPen>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace velorin::gui {

class PenBatches {
public:
    // Lines are clipped to `target`; `lines` is about how many are to come:
    // a short drawing is drawn in its order.
    PenBatches(QPainter& painter, std::vector<QPen> pens, const QRectF& target, size_t lines);
    ~PenBatches() { flush_all(); }
    PenBatches(const PenBatches&) = delete;
    PenBatches& operator=(const PenBatches&) = delete;

    void add(size_t pen, const QLineF& line);
    // Draws every waiting line and sets `pen`, for a point or a text drawn
    // in its place.
    void draw_waiting_then_use(size_t pen);

private:
    // The pixels a line may touch, clipped to the picture; empty if none.
    struct Pixels {
        int left = 0, top = 0, right = -1, bottom = -1;
    };
    // Per device pixel: the waiting line of the latest pen drawn over it.
    struct Cell {
        uint32_t round = 0;  // the pen's round of waiting when drawn over
        uint32_t slot = 0;   // the line's place in its pen's batch
        uint16_t pen = kNoPen;
        uint16_t more = 0;  // another waiting line of that pen is there too
    };
    struct Batch {
        std::vector<QLineF> lines;  // thin lines already turned to go together
        std::vector<bool> dropped;
        std::vector<bool> together;  // goes out in one call with the others of its pen
        uint32_t round = 1;  // grows each time the batch is drawn
    };
    static constexpr uint16_t kNoPen = UINT16_MAX;

    QPointF on_device(const QPointF& p) const;
    Pixels pixels_of(size_t pen, const QPointF& a, const QPointF& b) const;
    struct OnGrid {
        bool paints_nothing;
        bool backwards;  // runs up (a steep line) or to the left
    };
    std::optional<OnGrid> on_grid(const QPointF& a, const QPointF& b) const;
    void add_in_order(size_t pen, const QLineF& line);
    void flush(size_t pen);
    void draw_together();
    void flush_all();
    void use(size_t pen);

    QPainter& painter_;
    std::vector<QPen> pens_;
    std::vector<Batch> batches_;
    size_t in_use_;  // the painter's pen, or pens_.size() for none set yet
    size_t batch_in_order_;  // the pen whose batch waits, when drawn in order
    bool reorder_ = false;
    QTransform device_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // the clipped picture in device pixels
    std::vector<Cell> cells_;
    std::vector<size_t> shape_;   // the first pen that puts a line on the same pixels
    std::vector<double> margin_;  // half a pen's width and a pixel, in device pixels
    std::vector<bool> thin_;      // a solid pen one device pixel wide
    int device_width_ = 0, device_height_ = 0;
    std::vector<QLineF> together_;  // the thin lines of one call being gathered
};

}  // namespace velorin::gui
