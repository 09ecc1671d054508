/*
 * Works out window rectangles from sizes and screen areas alone, with no state between calls.
 * Places are compared as frames, while zoom and shrinking are reckoned on the client area, with
 * with_frame() and client_of() converting between the two. arrange() tries a list of candidate
 * corners, pulls each frame inside the screen and keeps the one with the lowest overlap cost. A
 * remembered frame goes through remembered_place() and fitted(), and apart_from_open() may then
 * move it by the same search.
 */
#include "gui/window_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorin::gui {

namespace {

// Enough of a window to take hold of it by its title bar.
constexpr int kGrabbable = 48;

// Farther out than any desktop reaches: such a place is not a window's.
constexpr int kFarthest = 1 << 20;

// Frames that do not meet intersect in an empty rectangle, which has to count as 0. The product is
// taken in long long so that large sizes do not overflow an int.
long long area(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// Covering the main window (the first placed) hides the buttons the class
// works with: it costs more than covering any other window.
constexpr long long kMainWindowWeight = 3;

// The weight goes by position, so the main window has to be the first in `others`. Where several
// windows lie over one another, the shared part is counted for each.
long long overlap(const QRect& frame, const std::vector<QRect>& others) {
    long long total = 0;
    for (size_t i = 0; i < others.size(); ++i)
        total += area(frame.intersected(others[i])) * (i == 0 ? kMainWindowWeight : 1);
    return total;
}

// Beside, below and at the corners of every window already placed, then
// the corners of the screen.
std::vector<QPoint> candidates(const QRect& available, const std::vector<QRect>& placed, const QSize& size) {
    // The order is a preference, since arrange() keeps the first of equally good places. right()
    // and bottom() are the last pixels inside, so + 1 gives the first free one.
    std::vector<QPoint> points;
    for (const QRect& r : placed) {
        points.emplace_back(r.right() + 1, r.top());
        points.emplace_back(r.left(), r.bottom() + 1);
        points.emplace_back(r.right() + 1, r.bottom() + 1 - size.height());
        points.emplace_back(r.right() + 1 - size.width(), r.bottom() + 1);
        points.emplace_back(r.left() - size.width(), r.top());
        points.emplace_back(r.left(), r.top() - size.height());
    }
    points.push_back(available.topLeft());
    points.emplace_back(available.right() + 1 - size.width(), available.top());
    points.emplace_back(available.left(), available.bottom() + 1 - size.height());
    points.emplace_back(available.right() + 1 - size.width(), available.bottom() + 1 - size.height());
    return points;
}

}  // namespace

// The exact inverse of client_of(): the sides and the bottom grow by kFrameSide, the top by
// kFrameTitle.
QRect with_frame(const QRect& client) {
    return client.adjusted(-kFrameSide, -kFrameTitle, kFrameSide, kFrameSide);
}

QRect client_of(const QRect& frame) { return frame.adjusted(kFrameSide, kFrameTitle, -kFrameSide, -kFrameSide); }

double first_zoom(const QRect& available, int main_width_at_zoom_one, double text_scale) {
    if (main_width_at_zoom_one <= 0 || available.width() <= 0) return 1.0;
    // A screen 1920 wide and a main window of 640 give 960 / 640 = 1.5; a text scale of 1.25 makes
    // it 1.875. A scale below 1 does not shrink the windows.
    return available.width() / 2.0 / main_width_at_zoom_one * std::max(1.0, text_scale);
}

QRect inside(const QRect& frame, const QRect& available) {
    QRect r = frame;
    if (r.right() > available.right()) r.moveRight(available.right());
    if (r.bottom() > available.bottom()) r.moveBottom(available.bottom());
    // Left and top come last so that they win for a frame larger than the area: its title bar
    // stays in view and the excess hangs out at the right and bottom.
    if (r.left() < available.left()) r.moveLeft(available.left());
    if (r.top() < available.top()) r.moveTop(available.top());
    return r;
}

std::vector<QRect> arrange(const QRect& available, std::vector<QRect> placed, const std::vector<QSize>& frames) {
    std::vector<QRect> result;
    for (const QSize& size : frames) {
        QRect best;
        long long best_overlap = std::numeric_limits<long long>::max();
        for (const QPoint& at : candidates(available, placed, size)) {
            // Pulling the frame inside can bring it over another window, so the cost is taken on
            // the moved frame and not on the candidate.
            const QRect frame = inside(QRect(at, size), available);
            // A window exactly over another would hide that it is there.
            const bool stacked = std::any_of(placed.begin(), placed.end(),
                                             [&](const QRect& r) { return r.topLeft() == frame.topLeft(); });
            // A 100 by 80 frame exactly over an equal window other than the main one costs 8000 +
            // 8001 = 16001, more than overlapping it from another corner.
            const long long cost = overlap(frame, placed) + (stacked ? area(frame) + 1 : 0);
            if (cost < best_overlap) {
                best_overlap = cost;
                best = frame;
            }
        }
        // Each new frame counts as an obstacle for the next ones, so the order of `frames` affects
        // the result.
        placed.push_back(best);
        result.push_back(best);
    }
    return result;
}

QRect centred(const QSize& size, const QRect& over, const QRect& available) {
    QRect r(QPoint(0, 0), size);
    r.moveCenter(over.center());
    return inside(r, available);
}

double largest_zoom_inside(const QSize& base, const QRect& available) {
    if (base.isEmpty()) return 1.0;
    const QRect client = client_of(available);
    // An area of 1008 by 734 leaves 1000 by 700 for the client; a base of 500 by 400 gives the
    // smaller of 2.0 and 1.75.
    return std::min(client.width() / static_cast<double>(base.width()),
                    client.height() / static_cast<double>(base.height()));
}

QRect fitted(const QRect& frame, const QRect& available) {
    const QRect client = client_of(frame);
    const QSize room = client_of(available).size();
    QRect r = frame;
    if (!client.isEmpty() && (client.width() > room.width() || client.height() > room.height())) {
        const double shrink = std::min(room.width() / static_cast<double>(client.width()),
                                       room.height() / static_cast<double>(client.height()));
        // In a room of 1000 by 700 a client of 2000 by 1000 shrinks by 0.5 to 1000 by 500. The
        // bounds absorb rounding and keep at least one pixel each way.
        const QSize size = QSize(static_cast<int>(client.width() * shrink), static_cast<int>(client.height() * shrink))
                               .boundedTo(room)
                               .expandedTo(QSize(1, 1));
        r = with_frame(QRect(client.topLeft(), size));
    }
    return inside(r, available);
}

std::optional<RememberedPlace> remembered_place(const QRect& frame, const QList<QRect>& available_areas) {
    const auto far = [](int v) { return v > kFarthest || v < -kFarthest; };
    // Checked before any other arithmetic, so that extreme stored values cannot overflow the int
    // sums that follow.
    if (far(frame.left()) || far(frame.top()) || far(frame.width()) || far(frame.height())) return std::nullopt;
    const QRect* best = nullptr;
    long long best_area = 0;
    for (const QRect& screen : available_areas) {
        const QRect common = frame.intersected(screen);
        // The screen that shows the largest part of the frame wins, provided the shared part is at
        // least kGrabbable both ways.
        if (common.width() >= kGrabbable && common.height() >= kGrabbable && area(common) > best_area) {
            best_area = area(common);
            best = &screen;
        }
    }
    if (!best) return std::nullopt;
    return RememberedPlace{fitted(frame, *best), *best};
}

QRect apart_from_open(const QRect& frame, const QRect& available, const std::vector<QRect>& open) {
    const long long covered = overlap(frame, open);
    // With no open windows the overlap is 0 and the frame stays as it is, so the search below has
    // at least one window to go by.
    if (covered == 0) return frame;
    const QRect beside = arrange(available, open, {frame.size()}).front();
    return overlap(beside, open) < covered ? beside : frame;
}

}  // namespace velorin::gui
