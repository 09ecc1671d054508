// The help documents quote the program's captions; a caption changed in the
// text table, or a document that lost a chapter, must not go unnoticed.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/trainer_fixture.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin {
namespace {

constexpr std::array<const char*, kLanguageCount> kLanguageCodes{"es", "fr", "eu", "en", "pt"};

// Captions the documents quote that come from the messages, not the table:
// the title of the PDF dialog, the help window's back button, the data
// window's CSV and comparison buttons and the route report's window and
// button.
constexpr std::array<const char*, 7> kQuotedMessages{
    "test_print_no_printer", "help_back",          "test_csv_caption", "compare_caption", "compare_remove_caption",
    "route_report_title",    "route_report_save"};

std::string document(int language) {
    return testing::read_whole_file(std::filesystem::path(VELORIN_DATA_DIR) / "help" /
                           (std::string("Velorin-") + kLanguageCodes[static_cast<std::size_t>(language)] + ".html"));
}

// Captions are compared word by word: the documents write the scroll bar's
// widely spaced legend "Up   Slope   Down" as "Up — Slope — Down".
std::string words(std::string text) {
    const std::string dash = "—";
    for (auto at = text.find(dash); at != std::string::npos; at = text.find(dash, at)) text.replace(at, dash.size(), " ");
    std::istringstream in(text);
    std::string out;
    for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
    return out;
}

std::set<std::string> captions(int language) {
    std::set<std::string> all;
    for (int n = 0; n < kTextCount; ++n) all.insert(words(TextTable::built_in().text(language, n)));
    for (const char* key : kQuotedMessages) all.insert(words(message_text(key, language)));
    return all;
}

std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
    return found;
}

TEST(HelpDocuments, QuoteOnlyCaptionsTheProgramShowsInTheirLanguage) {
    const std::regex quoted(R"re(<span class="ui">([^<]*)</span>)re");
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::set<std::string> shown = captions(language);
        const std::vector<std::string> quotes = matches(document(language), quoted);
        EXPECT_FALSE(quotes.empty()) << kLanguageCodes[static_cast<std::size_t>(language)];
        for (const std::string& quote : quotes)
            EXPECT_TRUE(shown.count(words(quote)))
                << kLanguageCodes[static_cast<std::size_t>(language)] << " help quotes \"" << quote
                << "\", which that language's program never shows";
    }
}

TEST(HelpDocuments, EveryLanguageHasTheSameSectionsAndNoBrokenLink) {
    const std::regex anchor(R"re(\sid="([^"]+)")re");
    const std::regex link(R"re(href="#([^"]+)")re");
    const std::vector<std::string> spanish = matches(document(kSpanish), anchor);
    ASSERT_GT(spanish.size(), 30U);
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::string text = document(language);
        const std::vector<std::string> sections = matches(text, anchor);
        EXPECT_EQ(sections, spanish) << kLanguageCodes[static_cast<std::size_t>(language)];
        const std::set<std::string> targets(sections.begin(), sections.end());
        for (const std::string& target : matches(text, link))
            EXPECT_TRUE(targets.count(target))
                << kLanguageCodes[static_cast<std::size_t>(language)] << " links to the missing section #" << target;
    }
}

}  // namespace
}  // namespace velorin
