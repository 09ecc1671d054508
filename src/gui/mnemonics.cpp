#include "gui/mnemonics.h"

#include <set>

namespace velorin::gui {

namespace {

// Where in `caption` the free letter is: a word's first letter first, then
// any letter; -1 when every letter is taken.
int free_letter(const QString& caption, const std::set<QChar>& taken) {
    const auto free = [&](int i) { return caption[i].isLetterOrNumber() && !taken.count(caption[i].toLower()); };
    for (int i = 0; i < caption.size(); ++i)
        if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && free(i)) return i;
    for (int i = 0; i < caption.size(); ++i)
        if (free(i)) return i;
    return -1;
}

}  // namespace

std::vector<QString> with_mnemonics(const std::vector<QString>& captions) {
    std::set<QChar> taken;
    std::vector<QString> marked;
    marked.reserve(captions.size());
    for (const QString& caption : captions) {
        const int at = free_letter(caption, taken);
        if (at >= 0) taken.insert(caption[at].toLower());
        QString text;
        for (int i = 0; i < caption.size(); ++i) {
            if (i == at) text += '&';
            text += caption[i];
            if (caption[i] == '&') text += '&';
        }
        marked.push_back(text);
    }
    return marked;
}

}  // namespace velorin::gui
