// velorin-sim reads the regional settings without Qt; the program must see
// the same language and decimal separator in them as Qt's QLocale gives the
// desktop, for every locale name Qt knows and for the environment a desktop
// session sets.

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/locale_regional.h"
#include "support/run_process.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// What the program takes from a locale: the interface language it picks and
// the separator of its numbers.
struct Seen {
    int language;
    char separator;
    // EXPECT_EQ compares two of these through this operator, so a difference in either field fails
    // the test.
    bool operator==(const Seen&) const = default;
};

// GoogleTest prints a failed comparison with this operator, which it finds because it stands in
// the same namespace as Seen.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "language " << s.language << ", separator '" << s.separator << "'";
}

Seen seen_by_qt(const QLocale& language, const QLocale& numbers) {
    const QString point = numbers.decimalPoint();
    // Qt gives the decimal point as a string. toLatin1() returns 0 for a character outside
    // Latin-1, such as the Arabic separator U+066B, and a point is taken then, as for an empty
    // string.
    const char separator = point.isEmpty() || point.at(0).toLatin1() == 0 ? '.' : point.at(0).toLatin1();
    return {choose_language(QLocale::languageToString(language.language()).toStdString(), false), separator};
}

// The language goes through choose_language() with the same second argument as on Qt's side, so a
// difference can come only from the locale's name or its separator.
Seen seen_by_us(const Regional& r) { return {choose_language(r.language_name, false), r.decimal_separator}; }

TEST(RegionalSettings, EveryLocaleNameGivesWhatQtGives) {
    // Names written by hand for the parsing: wrong case, hyphens, character sets, modifiers,
    // scripts, numeric regions, a leading space and codes that are cut short or too long.
    std::vector<std::string> names = {"C", "POSIX", "C.UTF-8", "", "es", "eu", "fr", "en", "pt", "ES", "es_es",
                                      "es-ES", "en_GB.UTF-8", "eu_ES.UTF-8", "es_ES@euro", "fr_FR.UTF-8@euro",
                                      "pt_PT.ISO-8859-1", "en_ES", "fr_US", "es_ZZ", "es_E", "es_ESX", "xx_ES",
                                      "und_ES", " es_ES", "español", "in", "no", "sh", "mo", "iw", "sr_Latn_RS",
                                      "de-Latn-DE", "es_419", "en_150"};
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const std::string name = l.name().toStdString();
        // Each locale is tried in three forms: es_MX gives "es_MX", "es_MX.UTF-8" and "es". Names
        // that come up twice are simply checked twice.
        names.push_back(name);
        names.push_back(name + ".UTF-8");
        names.push_back(QLocale::languageToCode(l.language()).toStdString());
    }
    for (const std::string& name : names) {
        const QLocale qt(QString::fromStdString(name));
        const Regional ours = regional_settings(name);
        EXPECT_EQ(seen_by_us(ours), seen_by_qt(qt, qt)) << "locale '" << name << "'";
        // The number from choose_language() may be the same for two different languages, so the
        // names are compared as well, where ours has one.
        if (!ours.language_name.empty()) {
            EXPECT_EQ(ours.language_name, QLocale::languageToString(qt.language()).toStdString()) << name;
        }
    }
}

// Qt reads the environment once a process, so each case runs in a child of
// its own; the variables a case does not set are emptied, which both sides
// read as unset.
constexpr const char* kResultFile = "VELORIN_REGIONAL_RESULT";

TEST(RegionalSettings, TheEnvironmentGivesWhatQtGivesTheDesktop) {
    struct Case {
        std::string lang, lc_all, lc_numeric, lc_messages, language;
    };
    // The values stand in the order of the fields above. No expected result is written down: Qt's
    // answer in the same child is the expectation.
    const Case cases[] = {
        {"es_ES.UTF-8", "", "", "", ""},
        {"eu_ES.UTF-8", "", "", "", ""},
        {"fr_FR.UTF-8", "", "", "", ""},
        {"pt_PT.UTF-8", "", "", "", ""},
        {"pt_BR.UTF-8", "", "", "", ""},
        {"en_US.UTF-8", "", "", "", ""},
        {"en_ZA.UTF-8", "", "", "", ""},
        {"C.UTF-8", "", "", "", ""},
        {"", "", "", "", ""},
        {"en_US.UTF-8", "", "es_ES.UTF-8", "", ""},  // English texts, Spanish numbers
        {"es_ES.UTF-8", "", "en_GB.UTF-8", "fr_FR.UTF-8", ""},
        {"es_ES.UTF-8", "pt_BR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ""},
        {"es_ES.UTF-8", "", "", "", "fr:es"},
        {"es_ES.UTF-8", "", "", "", "es_MX"},
        {"es_ES.UTF-8", "", "", "", ":en"},
        {"C", "", "", "", "fr"},
        {"POSIX", "", "", "", "en"},
    };
    const fs::path folder = fs::temp_directory_path() / ("velorin-regional-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    for (const Case& c : cases) {
        const fs::path result = folder / "result.txt";
        // With the last case's result gone, a child that writes nothing fails at the reading below
        // and cannot pass on old lines.
        fs::remove(result);
        // The child is this same test program, found through Linux's /proc, and the filter lets it
        // run InTheChild alone.
        testing::Process child({"/proc/self/exe", "--gtest_filter=RegionalSettings.InTheChild"},
                               {"LANG=" + c.lang, "LC_ALL=" + c.lc_all, "LC_NUMERIC=" + c.lc_numeric,
                                "LC_MESSAGES=" + c.lc_messages, "LANGUAGE=" + c.language,
                                std::string(kResultFile) + "=" + result.string()},
                               (folder / "child.txt").string());
        const std::string where = "LANG=" + c.lang + " LC_ALL=" + c.lc_all + " LC_NUMERIC=" + c.lc_numeric +
                                  " LC_MESSAGES=" + c.lc_messages + " LANGUAGE=" + c.language;
        // A failure here leaves the test before the folder is removed, so the child's output in
        // child.txt stays to be read.
        ASSERT_EQ(child.wait_for(std::chrono::minutes(1)), 0) << where;
        std::ifstream in(result);
        std::string qt, ours;
        // Qt's line comes first and ours second, the order in which InTheChild writes them.
        ASSERT_TRUE(std::getline(in, qt) && std::getline(in, ours)) << where;
        EXPECT_EQ(ours, qt) << where;
    }
    fs::remove_all(folder);
}

TEST(RegionalSettings, InTheChild) {
    // The variable is set only for the children, so in an ordinary run of the tests this one is
    // skipped.
    const char* result = std::getenv(kResultFile);
    if (!result) GTEST_SKIP() << "runs in the child processes of TheEnvironmentGivesWhatQtGivesTheDesktop";
    // One line for each side, such as "0 ," for language 0 with a decimal comma.
    const auto line = [](const Seen& s) { return std::to_string(s.language) + " " + s.separator; };
    // Without a name, regional_settings() has to work from the environment, as QLocale::system()
    // does on Qt's side.
    std::ofstream(result) << line(seen_by_qt(QLocale::system(), QLocale::system())) << "\n"
                          << line(seen_by_us(regional_settings(std::nullopt))) << "\n";
}

}  // namespace
}  // namespace velorin
