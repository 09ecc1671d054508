/*
 * Picks the language by exact, case-sensitive name; the marker is tested last so that it overrides
 * whatever the name chose.
 */
#include "app/language.h"

#include "texts/text_table.h"

namespace velorin {

int16_t choose_language(std::string_view name, bool basque_marker_present) {
    int16_t language = kSpanish;
    if (name == "French") language = kFrench;
    else if (name == "English") language = kEnglish;
    else if (name == "Portuguese") language = kPortuguese;
    if (basque_marker_present) language = kBasque;
    return language;
}

}  // namespace velorin
