#pragma once
// Where windows open: a tidy arrangement around the main window inside the
// screen's available area, remembered places that are still on a screen,
// and centring. Plain geometry, so it is tested with any screen layout.

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace velorin::gui {

// The window manager's frame around a window's client area, as far as the
// program can know it before the window is shown.
inline constexpr int kFrameSide = 4;
inline constexpr int kFrameTitle = 30;

QRect with_frame(const QRect& client);
QRect client_of(const QRect& frame);

// The zoom at which the main window's client area takes about half the
// width of the screen's available area, times the desktop's text scale (its
// font resolution over kDesignDpi): a user who asked for larger text gets
// larger windows from the start.
inline constexpr double kDesignDpi = 96;
double first_zoom(const QRect& available, int main_width_at_zoom_one, double text_scale = 1.0);

// Frame rectangles for `frames` (their sizes), after `placed` (the frames
// already on the screen, the main window first): each one goes where it
// overlaps the others least (the main window most of all), preferring places
// next to the windows already there, and always inside `available` as far as
// its size allows.
std::vector<QRect> arrange(const QRect& available, std::vector<QRect> placed, const std::vector<QSize>& frames);

// A frame moved as little as possible to lie inside `available`.
QRect inside(const QRect& frame, const QRect& available);

// A frame of `size` centred on `over`, kept inside `available`.
QRect centred(const QSize& size, const QRect& over, const QRect& available);

// The largest zoom at which a window of `base` client size at zoom 1 lies
// wholly inside `available`, frame included.
double largest_zoom_inside(const QSize& base, const QRect& available);

// A frame fitted wholly inside `available`: shrunk first when it is larger,
// keeping its shape (the content scales with the window), then moved as
// little as possible.
QRect fitted(const QRect& frame, const QRect& available);

// A remembered frame is used only while enough of it is on one of today's
// screens to be grabbed; it is then fitted inside that screen's area.
struct RememberedPlace {
    QRect frame;
    QRect available;  // of the screen it is on
};
std::optional<RememberedPlace> remembered_place(const QRect& frame, const QList<QRect>& available_areas);

// A remembered frame moved beside the windows already open (`open`, the
// main window first) when it covers them and another place on the screen
// covers less of them, as a first start would place it.
QRect apart_from_open(const QRect& frame, const QRect& available, const std::vector<QRect>& open);

}  // namespace velorin::gui
