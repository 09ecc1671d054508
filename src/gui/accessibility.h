#pragma once
// What a screen reader is told of the program's own widgets: the windows as
// windows or dialogs, each picture as a canvas whose value follows the car,
// the clickable labels and images as buttons, the on-screen panel's lamps
// as indicators with their state. Names and values are the widgets'
// accessible name and description, which the windows keep up to date.

namespace velorin::gui {

// Once, after the application object exists.
void install_accessibility();

// The dynamic property that marks a label or image the user can press.
inline constexpr const char* kPressableProperty = "velorin_pressable";

}  // namespace velorin::gui
