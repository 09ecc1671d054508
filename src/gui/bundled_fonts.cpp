/*
 * Registers a folder's .ttf files with Qt's font database in name order, reporting a file that
 * will not load and going on to the next.
 */
#include "gui/bundled_fonts.h"

#include <QDir>
#include <QFontDatabase>

#include <iostream>

namespace velorin::gui {

void add_bundled_fonts(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) return;
    const bool has_arial = QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive);
    for (const QString& file : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        if (has_arial && file.startsWith(QStringLiteral("LiberationSans"))) continue;
        // addApplicationFont returns -1 on failure; zero is a valid id.
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
            std::cerr << "velorin: cannot load the font " << dir.filePath(file).toStdString() << "\n";
    }
}

}  // namespace velorin::gui
