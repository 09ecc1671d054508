#include "gui/qt_translations.h"

#include "texts/text_table.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace velorin::gui {
namespace {

// The buttons of Qt's own dialogs and message boxes in the program's language.
TEST(QtTranslations, QtsOwnButtonsSpeakTheProgramsLanguage) {
    struct Case {
        int language;
        const char* cancel;
    };
    // Qt has no Basque: Basque classes get the Spanish dialogs.
    for (const Case& c : {Case{0, "Cancelar"}, Case{1, "Annuler"}, Case{2, "Cancelar"}, Case{3, "Cancel"},
                          Case{4, "Cancelar"}}) {
        const auto installed = install_qt_translations(c.language, qt_translations_folder());
        // Qt's texts are English already.
        if (c.language != kEnglish) {
            ASSERT_TRUE(installed) << "language " << c.language << " in " << qt_translations_folder().toStdString();
        }
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel))
            << "language " << c.language;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"))
        << "a translation ends with its owner";
}

TEST(QtTranslations, AFolderWithoutTranslationsIsSaidSo) {
    EXPECT_FALSE(install_qt_translations(0, QStringLiteral("/nonexistent")));
}

}  // namespace
}  // namespace velorin::gui
