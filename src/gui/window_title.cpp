/*
 * Falls back to the program's name for an empty or blank title; any other title is returned
 * untrimmed.
 */
#include "gui/window_title.h"

#include "ui/principal.h"

namespace velorin::gui {

QString window_title(const std::string& title) { return window_title(QString::fromStdString(title)); }

QString window_title(const QString& title) {
    return title.trimmed().isEmpty() ? QString::fromUtf8(ui::kProgramName) : title;
}

}  // namespace velorin::gui
