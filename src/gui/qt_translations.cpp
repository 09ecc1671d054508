#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <array>
#include <initializer_list>
#include <memory>

namespace velorin::gui {

namespace {

// The catalogues to try for each language, best first. Qt has no Basque
// translation; Basque classes read Spanish, so their dialogs speak Spanish
// rather than English. Qt 6 ships Portuguese in its Brazilian form only (the
// old European catalogue lacks the texts of Qt 6's dialogs).
const std::array<std::initializer_list<const char*>, 5> kCatalogues{{
    {"qtbase_es"},
    {"qtbase_fr"},
    {"qtbase_eu", "qtbase_es"},
    {},
    {"qtbase_pt_PT", "qtbase_pt_BR"},
}};

}  // namespace

QString qt_translations_folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

std::unique_ptr<QTranslator> install_qt_translations(int language, const QString& folder) {
    if (language < 0 || language >= static_cast<int>(kCatalogues.size())) return nullptr;
    for (const char* catalogue : kCatalogues[static_cast<size_t>(language)]) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QString::fromLatin1(catalogue), folder) && QCoreApplication::installTranslator(translator.get()))
            return translator;
    }
    return nullptr;
}

}  // namespace velorin::gui
