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

// A remembered frame is used only while enough of it is on one of today's
// screens to be grabbed; it is then moved wholly inside that screen.
std::optional<QRect> remembered_place(const QRect& frame, const QList<QRect>& available_areas);

}  // namespace velorin::gui
