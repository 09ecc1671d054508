#pragma once

#include <QString>

#include <string>

namespace velorin::gui {

// What a window or message box shows as its title: its own, else the
// program's name, so that the desktop never puts the executable's file name
// or nothing in its title bar.
QString window_title(const std::string& title);
QString window_title(const QString& title);

}  // namespace velorin::gui
