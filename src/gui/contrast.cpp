/*
 * Decides which shade of a colour is drawn on a given background. on_background compares the
 * contrast ratio of the two with kReadableContrast and, where it falls short, mixes the colour
 * towards black or white. One switch for the whole program, off at the start, turns this on.
 */
#include "gui/contrast.h"

#include <algorithm>
#include <cmath>

namespace velorin::gui {

namespace {

bool high_contrast_on = false;

// Relative luminance of an sRGB colour (0 black to 1 white).
double luminance(const QColor& c) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor towards(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

}  // namespace

void set_high_contrast(bool on) { high_contrast_on = on; }
bool high_contrast() { return high_contrast_on; }

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor on_background(const QColor& fore, const QColor& back) {
    if (!high_contrast_on || !back.isValid() || contrast_ratio(fore, back) >= kReadableContrast) return fore;
    // Darker on a light background, lighter on a dark one.
    const QColor end = luminance(back) > 0.18 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    // Steps of 5 % away from the original, so the first shade that passes is the closest of the
    // twenty.
    for (int step = 1; step <= 20; ++step) {
        const QColor shade = towards(fore, end, step / 20.0);
        if (contrast_ratio(shade, back) >= kReadableContrast) return shade;
    }
    return end;
}

}  // namespace velorin::gui
