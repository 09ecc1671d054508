#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>
#include <initializer_list>
#include <memory>

namespace velorin::gui {

namespace {

// The catalogues to try for each language, best first. Qt has no Basque
// translation; Basque classes read Spanish, so their dialogs speak Spanish
// rather than English.
const std::array<std::initializer_list<const char*>, 5> kCatalogues{{
    {"qtbase_es"},
    {"qtbase_fr"},
    {"qtbase_eu", "qtbase_es"},
    {"qtbase_en"},
    {"qtbase_pt_PT", "qt_pt_PT", "qtbase_pt_BR"},
}};

}  // namespace

QString qt_translations_folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool install_qt_translations(QCoreApplication& app, int language, const QString& folder) {
    if (language < 0 || language >= static_cast<int>(kCatalogues.size())) return false;
    for (const char* catalogue : kCatalogues[static_cast<size_t>(language)]) {
        auto translator = std::make_unique<QTranslator>(&app);
        if (translator->load(QString::fromLatin1(catalogue), folder) && QCoreApplication::installTranslator(translator.get())) {
            translator.release();  // owned by the application from now on
            return true;
        }
    }
    return false;
}

}  // namespace velorin::gui
