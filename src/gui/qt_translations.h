#pragma once
// Qt's own texts (the file dialogs' "Look in", "Save", "Cancel", the message
// boxes' buttons) in the program's language, from Qt's installed translations.

#include <QString>

class QCoreApplication;

namespace velorin::gui {

// Installs the translation of Qt's texts for `language` (0 Spanish ... 4
// Portuguese) from `folder`; false when none is installed there.
bool install_qt_translations(QCoreApplication& app, int language, const QString& folder);

// Qt's own folder of translations.
QString qt_translations_folder();

}  // namespace velorin::gui
