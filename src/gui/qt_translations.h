#pragma once
// Qt's own texts (the file dialogs' "Look in", "Save", "Cancel", the message
// boxes' buttons) in the program's language, from Qt's installed translations.

#include <QString>
#include <QTranslator>

#include <memory>

namespace velorin::gui {

// Installs the translation of Qt's texts for `language` (0 Spanish ... 4
// Portuguese) from `folder`, in force while the result lives; null when
// none is installed there, and for English, which Qt's texts are already in.
std::unique_ptr<QTranslator> install_qt_translations(int language, const QString& folder);

// Qt's own folder of translations.
QString qt_translations_folder();

}  // namespace velorin::gui
