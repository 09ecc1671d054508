#pragma once
// Ctrl+Plus, Ctrl+Minus and Ctrl+0 on a window: the same zoom steps and
// limits for every window of the program.

#include <functional>

class QWidget;

namespace velorin::gui {

inline constexpr double kZoomStep = 1.1;
inline constexpr double kSmallestZoom = 0.5;
inline constexpr double kLargestZoom = 4.0;

double clamp_zoom(double zoom);

// Zooms `window` while it is the active window: `set_zoom` gets the zoom
// `zoom()` stepped up or down, or `default_zoom()` for Ctrl+0.
void add_zoom_keys(QWidget& window, const std::function<double()>& zoom,
                   const std::function<void(double)>& set_zoom, const std::function<double()>& default_zoom);

}  // namespace velorin::gui
