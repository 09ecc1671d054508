#pragma once
// The fonts an installation may carry beside the program (the Windows
// installer's fonts\ folder): the artwork's DejaVu Sans, which no Windows
// has, and Liberation Sans, which has Arial's metrics, for a system without
// Arial (Wine). A system that has the fonts itself (the Debian package
// depends on them) has no such folder.

#include <QString>

namespace velorin::gui {

// Registers the fonts in `folder` with the application; Liberation Sans
// only where Arial is missing, so a Windows PC keeps its own Arial.
void add_bundled_fonts(const QString& folder);

}  // namespace velorin::gui
