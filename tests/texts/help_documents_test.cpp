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

#include "session/command_options.h"
#include "support/trainer_fixture.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin {
namespace {

// Indexed by language number, so the order here must be the order of those numbers. A list shorter
// than kLanguageCount would still compile and leave null pointers at its end.
constexpr std::array<const char*, kLanguageCount> kLanguageCodes{"es", "fr", "eu", "en", "pt"};

// Captions the documents quote that come from the messages, not the table:
// the title of the PDF dialog, the help window's back button, the data
// window's CSV and comparison buttons and the route report's window and
// button.
constexpr std::array<const char*, 14> kQuotedMessages{
    "test_print_no_printer", "help_back",          "test_csv_caption", "compare_caption", "compare_remove_caption",
    "route_report_title",    "route_report_save",  "exercise_open",    "exercise_window_title", "exercise_start",
    "exercise_give_up",      "exercise_finish",    "exercise_results_button", "exercise_results_title"};

// A file that cannot be read comes back as an empty string, so each test first checks that it
// found something before it trusts its loops.
std::string document(int language) {
    return testing::read_whole_file(std::filesystem::path(VELORIN_DATA_DIR) / "help" /
                           (std::string("Velorin-") + kLanguageCodes[static_cast<std::size_t>(language)] + ".html"));
}

// Captions are compared word by word: the documents write the scroll bar's
// widely spaced legend "Up   Slope   Down" as "Up — Slope — Down".
std::string words(std::string text) {
    const std::string dash = "—";
    // The dash is several bytes long in UTF-8, so all of dash.size() gives way to one space. The
    // search resumes at the same place, which now holds that space, and so cannot find the same
    // dash twice.
    for (auto at = text.find(dash); at != std::string::npos; at = text.find(dash, at)) text.replace(at, dash.size(), " ");
    std::istringstream in(text);
    std::string out;
    // Extraction skips whitespace of any length, so "Up   Slope   Down" and "Up — Slope — Down"
    // both end as "Up Slope Down".
    for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
    return out;
}

// Everything goes through words(), as the quotes do before they are looked up; a caption added
// without it would miss on spacing alone.
std::set<std::string> captions(int language) {
    std::set<std::string> all;
    for (int n = 0; n < kTextCount; ++n) all.insert(words(TextTable::built_in().text(language, n)));
    for (const char* key : kQuotedMessages) all.insert(words(message_text(key, language)));
    return all;
}

std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    // Keeps the first group only, so a pattern passed in needs one. The strings are copies, which
    // lets callers pass a temporary document.
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
    return found;
}

TEST(HelpDocuments, QuoteOnlyCaptionsTheProgramShowsInTheirLanguage) {
    // The group stops at the first "<", so a quote is matched only when its span holds plain text
    // without nested tags.
    const std::regex quoted(R"re(<span class="ui">([^<]*)</span>)re");
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::set<std::string> shown = captions(language);
        const std::vector<std::string> quotes = matches(document(language), quoted);
        // With no quotes the loop below would check nothing and pass.
        EXPECT_FALSE(quotes.empty()) << kLanguageCodes[static_cast<std::size_t>(language)];
        for (const std::string& quote : quotes)
            EXPECT_TRUE(shown.count(words(quote)))
                << kLanguageCodes[static_cast<std::size_t>(language)] << " help quotes \"" << quote
                << "\", which that language's program never shows";
    }
}

TEST(HelpDocuments, EveryLanguageHasTheSameSectionsAndNoBrokenLink) {
    // The whitespace before id keeps attributes that merely end in those letters, such as data-id,
    // from counting as anchors.
    const std::regex anchor(R"re(\sid="([^"]+)")re");
    const std::regex link(R"re(href="#([^"]+)")re");
    const std::vector<std::string> spanish = matches(document(kSpanish), anchor);
    // Spanish is the measure for the other languages. Without this floor, documents that all
    // failed to load would compare equal as empty lists.
    ASSERT_GT(spanish.size(), 30U);
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::string text = document(language);
        const std::vector<std::string> sections = matches(text, anchor);
        // Compares vectors, so the order of the anchors and any repeated one count too, not just
        // which names occur.
        EXPECT_EQ(sections, spanish) << kLanguageCodes[static_cast<std::size_t>(language)];
        const std::set<std::string> targets(sections.begin(), sections.end());
        for (const std::string& target : matches(text, link))
            EXPECT_TRUE(targets.count(target))
                << kLanguageCodes[static_cast<std::size_t>(language)] << " links to the missing section #" << target;
    }
}

struct Entry {
    std::string target, title;
    bool operator==(const Entry&) const = default;
};
// Lets a failed comparison of two entry lists print targets and titles in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << "#" << e.target << " \"" << e.title << "\""; }

// The index links every chapter and section heading by its anchor, with the
// heading's own number and title, in the document's order; the headings are
// numbered 1., 2., … and their sections 1.1, 1.2, ….
TEST(HelpDocuments, TheIndexListsEveryHeadingWithItsNumber) {
    // The groups are the level, the attributes and the title. The title must be plain text, as a
    // tag inside it would end the match.
    const std::regex heading(R"re(<h([23])([^>]*)>([^<]*)</h[23]>)re");
    const std::regex id(R"re(id="([^"]+)")re");
    const std::regex link(R"re(<a href="#([^"]+)">([^<]*)</a>)re");
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(kLanguageCodes[static_cast<std::size_t>(language)]);
        const std::string text = document(language);
        std::vector<Entry> headings;
        int chapter = 0, section = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), heading), end; it != end; ++it) {
            // The match found below points into this string, so it has to be a named copy that
            // lives as long as the anchor is used.
            const std::string attributes = (*it)[2], title = (*it)[3];
            std::smatch anchor;
            EXPECT_TRUE(std::regex_search(attributes, anchor, id)) << "no anchor for the heading " << title;
            const std::string number =
                (*it)[1] == "2" ? std::to_string(++chapter) + "." : std::to_string(chapter) + "." + std::to_string(++section);
            // Reset after the number is made, so that a new chapter's first section starts at 1:
            // h2, h3, h3, h2, h3 give "1.", "1.1", "1.2", "2.", "2.1".
            if ((*it)[1] == "2") section = 0;
            // The space is compared as well, otherwise a heading numbered 1.10 would pass where
            // 1.1 is due.
            EXPECT_EQ(title.substr(0, number.size() + 1), number + " ") << title;
            // A heading without an anchor is still recorded, with an empty target, so the entries
            // after it stay in step with the index.
            headings.push_back({anchor.size() > 1 ? anchor[1].str() : "", title});
        }
        const auto nav_start = text.find("<nav>"), nav_end = text.find("</nav>");
        ASSERT_NE(nav_end, std::string::npos);
        // Only links inside the navigation block count as index entries; the chapters may link to
        // one another freely.
        const std::string nav = text.substr(nav_start, nav_end - nav_start);
        std::vector<Entry> index;
        for (std::sregex_iterator it(nav.begin(), nav.end(), link), end; it != end; ++it)
            index.push_back({(*it)[1], (*it)[2]});
        EXPECT_EQ(index, headings);
        EXPECT_NE(text.find("nav ol { margin: 0.3em 0; padding-left: 1.4em; list-style-type: none; }"), std::string::npos)
            << "the index's lists add no numbers or letters of their own";
    }
}

// Every option either program takes is in its usage text and described in
// the command-line chapter of every document.
TEST(HelpDocuments, TheCommandLineChapterHasEveryOptionOfBothPrograms) {
    struct Program {
        const char* usage;
        std::vector<CommandOption> options;
    };
    // The options are copied into vectors so that two tables of different lengths fit one type.
    const std::array<Program, 2> programs{Program{kProgramUsage, {kProgramOptions.begin(), kProgramOptions.end()}},
                                          Program{kSimUsage, {kSimOptions.begin(), kSimOptions.end()}}};
    for (const Program& program : programs)
        for (const CommandOption& option : program.options) {
            // The delimiters on both sides keep an option from being found inside a longer one.
            // The name enters the pattern unescaped, so a regex metacharacter in it would act as
            // one.
            const std::regex in_usage(R"([\s\[(])" + std::string(option.name) + R"([\s\]|)])");
            EXPECT_TRUE(std::regex_search(program.usage, in_usage)) << option.name << " is not in the usage";
        }
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(kLanguageCodes[static_cast<std::size_t>(language)]);
        const std::string text = document(language);
        const auto start = text.find(R"(<h2 id="cmdline">)");
        ASSERT_NE(start, std::string::npos);
        // The chapter ends at the next h2. The search starts one character on so as not to find
        // its own heading; in a last chapter it finds none, and the huge count that results is cut
        // to the end of the text.
        const std::string chapter = text.substr(start, text.find("<h2", start + 1) - start);
        for (const Program& program : programs)
            for (const CommandOption& option : program.options) {
                // A space admits an option followed by its argument, and "<" one that stands alone
                // before the closing tag; a longer option with the same beginning matches neither.
                const std::regex described("<code>" + std::string(option.name) + "[ <]");
                EXPECT_TRUE(std::regex_search(chapter, described))
                    << option.name << " is not in the command-line chapter";
            }
    }
}

}  // namespace
}  // namespace velorin
