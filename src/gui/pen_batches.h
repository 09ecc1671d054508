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
// dozens of samples to a pixel column), nor is a line that lies wholly past
// the edges of the picture; steep thin lines of a pen that meet in one pixel
// column go out as one vertical line there.

#include <QLineF>
#include <QRectF>
#include <QPen>
#include <QTransform>

#include <array>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace velorin::gui {

class PenBatches {
public:
    // Lines are clipped to `target`; `lines` is about how many are to come:
    // a short drawing is drawn in its order. A line of a pen with `strands`
    // n > 1 is drawn as n lines of the pen side by side across its run, a
    // device pixel apart, the line itself the middle one (of an even number,
    // the one before the middle).
    PenBatches(QPainter& painter, std::vector<QPen> pens, std::vector<int> strands, const QRectF& target, size_t lines);
    ~PenBatches() { flush_all(); }
    PenBatches(const PenBatches&) = delete;
    PenBatches& operator=(const PenBatches&) = delete;

    // Most lines of a long drawing are left out here, so it is inline.
    void add(size_t pen, const QLineF& line);
    // Draws every waiting line and sets `pen`, for a point or a text drawn
    // in its place.
    void draw_waiting_then_use(size_t pen);

private:
    static constexpr uint16_t kNoPen = UINT16_MAX;
    // The pixels a line may touch, clipped to the picture; empty if none.
    struct Pixels {
        int left = 0, top = 0, right = -1, bottom = -1;
        bool empty() const { return left > right || top > bottom; }
        bool meets(const Pixels& o) const {
            return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
        }
    };
    struct Waiting {
        QLineF line;  // as it is drawn: a thin line already turned to go together
        Pixels pixels;
        int column = -1;  // the one pixel column of all a steep thin line paints, or -1
        bool dropped = false;
        bool together = false;  // goes out in one call with the others of its pen
    };
    // Steep thin lines of a pen in one pixel column whose rows meet or
    // overlap: together they paint the rows from the topmost one's top to
    // the lowest one's bottom in that column, which is what one vertical
    // line through the column's middle between those ends paints.
    struct ColumnRun {
        const Waiting* first = nullptr;  // none when empty
        size_t lines = 0;
        double top = 0, bottom = 0;  // its ends
        int top_row = 0, end_row = 0;  // the rows they round to: it paints those from the one to before the other
    };
    struct Batch {
        std::vector<Waiting> lines;
        uint32_t round = 1;  // grows each time the batch is drawn
    };
    // The picture is cut into tiles of eight by eight pixels. A tile knows,
    // for each pen with waiting lines on it, the first and the last of them
    // in the pen's batch: a new line of another pen is looked at against
    // those alone, so only lines on the same tile cost anything.
    static constexpr int kTileShift = 3;
    static constexpr size_t kPensOnTile = 4;
    // A pen whose lines on a tile are more than this far apart in its batch
    // is drawn rather than looked through line by line.
    static constexpr uint32_t kLongestLook = 64;
    struct OnTile {
        uint32_t round = 0;  // the pen's round of waiting when it came
        uint32_t first = 0, last = 0;
        uint16_t pen = kNoPen;
    };
    using Tile = std::array<OnTile, kPensOnTile>;
    // What a pen's lines are like on the pixel grid.
    struct Look {
        bool thin = false;  // a solid pen one device pixel wide
        double margin = 0;  // half its width and a pixel, in device pixels
        size_t shape = 0;   // the first pen that puts a line on the same pixels
    };

    QPointF on_device(const QPointF& p) const;
    Pixels pixels_of(double margin, const QPointF& a, const QPointF& b) const;
    struct OnGrid {
        bool paints_nothing;
        bool backwards;  // runs up (a steep line) or to the left
        bool steep;
    };
    int column_of(const QPointF& a, const QPointF& b) const;
    // A coordinate on the painter's 1/64 pixel grid, and the pixel row or
    // column nearest to it there.
    static int on_64ths(double v) { return static_cast<int>(v * 64.); }
    static int nearest_pixel(int v) { return (v + 32) >> 6; }
    static int row_of(double y) { return nearest_pixel(on_64ths(y)); }
    std::optional<OnGrid> on_grid(const QPointF& a, const QPointF& b) const;
    void place(size_t pen, const QLineF& line, const QPointF& a, const QPointF& b, std::optional<OnGrid> grid);
    void wait(size_t pen, const Waiting& line);
    bool waiting(const OnTile& on) const { return on.pen != kNoPen && on.round == batches_[on.pen].round; }
    void make_way(size_t pen, const QLineF& line, const Pixels& pixels, const OnTile& other);
    void add_in_order(size_t pen, const QLineF& line);
    void flush(size_t pen);
    void gather(const Waiting& line);
    void end_run();
    void draw_together();
    void draw(const QLineF* lines, size_t count);
    void flush_all();
    void use(size_t pen);

    QPainter& painter_;
    std::vector<QPen> pens_;
    std::vector<int> strands_;
    std::vector<QLineF> strand_lines_;  // the strands of one call being drawn
    std::vector<Batch> batches_;
    size_t in_use_;  // the painter's pen, or pens_.size() for none set yet
    size_t batch_in_order_;  // the pen whose batch waits, when drawn in order
    bool reorder_ = false;
    QTransform device_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // the clipped picture in device pixels
    int tiles_across_ = 0;
    std::vector<Tile> tiles_;
    std::vector<Look> looks_;
    double device_width_ = 0, device_height_ = 0;
    std::vector<QLineF> together_;  // the thin lines of one call being gathered
    bool identity_ = false;  // the device takes the points as they are; runs in a column are joined then
    ColumnRun run_;
};

// A scaling and a shift: where a point lands on the device.
inline QPointF PenBatches::on_device(const QPointF& p) const {
    if (identity_) return p;
    return {device_.m11() * p.x() + device_.dx(), device_.m22() * p.y() + device_.dy()};
}

// A thin solid line puts a pixel on each pixel row (a steep line) or column
// it crosses between its ends, each end rounded to the nearest row or column
// on the painter's 1/64 pixel grid. A line reaching past the picture is cut
// there first, so nothing is said of it.
inline std::optional<PenBatches::OnGrid> PenBatches::on_grid(const QPointF& a, const QPointF& b) const {
    const auto inside = [&](const QPointF& p) {
        return p.x() >= 0 && p.x() <= device_width_ && p.y() >= 0 && p.y() <= device_height_;
    };
    if (!inside(a) || !inside(b)) return std::nullopt;
    const int x1 = on_64ths(a.x()), y1 = on_64ths(a.y()), x2 = on_64ths(b.x()), y2 = on_64ths(b.y());
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    return OnGrid{steep ? nearest_pixel(y1) == nearest_pixel(y2) : nearest_pixel(x1) == nearest_pixel(x2),
                  steep ? y1 > y2 : x1 > x2, steep};
}

inline void PenBatches::add(size_t pen, const QLineF& line) {
    if (!reorder_) {
        add_in_order(pen, line);
        return;
    }
    const QPointF a = on_device(line.p1()), b = on_device(line.p2());
    std::optional<OnGrid> grid;
    if (looks_[pen].thin) {
        grid = on_grid(a, b);
        if (grid && grid->paints_nothing) return;
    }
    place(pen, line, a, b, grid);
}

}  // namespace velorin::gui
