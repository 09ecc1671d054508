/*
 * Checks the built-in table of texts by language and number, the parser for its tab-separated
 * form, and the messages with named placeholders. The built-in texts are compared exactly, since
 * blanks and NUL characters inside them count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin {
namespace {

const TextTable& table() { return TextTable::built_in(); }

TEST(TextTable, EveryLanguageHasEveryTextOfTheTable) {
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int n = 0; n <= 136; ++n) {
            // The one gap in the table; it is checked as empty after the loops, so filling it in
            // also fails the test.
            if (language == kBasque && n == 60) continue;
            EXPECT_FALSE(table().text(language, n).empty()) << "language " << language << " text " << n;
        }
        for (int n = 137; n < kTextCount; ++n) EXPECT_TRUE(table().text(language, n).empty());
    }
    EXPECT_TRUE(table().text(kBasque, 60).empty());
}

TEST(TextTable, KeepsTheTextsExactly) {
    EXPECT_EQ(table().text(kSpanish, 22), "Fecha del ensayo: ");
    EXPECT_EQ(table().text(kEnglish, 110), "Route");
    EXPECT_EQ(table().text(kEnglish, 63), "Start route");
    EXPECT_EQ(table().text(kEnglish, 97), "No. of stretches");
    EXPECT_EQ(table().text(kFrench, 102), "En descente ");
    EXPECT_EQ(table().text(kSpanish, 75), "Subir                        Pendiente                    Bajar");
    // The captions in this text are set apart by runs of blanks, which collapsing white space
    // would destroy in any language.
    for (int language = 0; language < kLanguageCount; ++language)
        EXPECT_NE(table().text(language, 75).find("     "), std::string::npos) << language;
}

TEST(TextTable, FileFilterHoldsFourPartsEachEndedByNul) {
    const std::string& filter = table().text(kBasque, 134);
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; a plain C string would end at the first NUL.
    EXPECT_EQ(filter, "Testu-artxiboak, (*.xls)\0*.xls\0Artxibo guztiak (*.*)\0*.*\0"s);
    EXPECT_EQ(std::count(filter.begin(), filter.end(), '\0'), 4);
}

TEST(TextTable, ParseRejectsMalformedLines) {
    // The first line is skipped as a header, and a row is a number followed by five texts. These
    // rows have one defect each: missing texts, a number outside the table, an unknown escape. The
    // last row is valid, and its doubled backslash reads as one.
    EXPECT_THROW(TextTable::parse("header\n1\tonly two\n"), std::runtime_error);
    EXPECT_THROW(TextTable::parse("header\n999\ta\tb\tc\td\te\n"), std::runtime_error);
    EXPECT_THROW(TextTable::parse("header\n1\ta\\q\tb\tc\td\te\n"), std::runtime_error);
    EXPECT_EQ(TextTable::parse("header\n5\ta\\\\b\tb\tc\td\te\n").text(kSpanish, 5), "a\\b");
}

TEST(Messages, FillPlaceholdersInEveryLanguage) {
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::string text = message_text("levels_not_saved", language, {{"file", "/x/NIVELES.txt"}, {"reason", "disk full"}});
        EXPECT_NE(text.find("/x/NIVELES.txt"), std::string::npos);
        EXPECT_NE(text.find("disk full"), std::string::npos);
        // A brace left over would mean a placeholder whose name matches neither of the two given.
        EXPECT_EQ(text.find('{'), std::string::npos);
    }
    EXPECT_THROW(message_text("no_such_message", 0), std::out_of_range);
}

}  // namespace
}  // namespace velorin
