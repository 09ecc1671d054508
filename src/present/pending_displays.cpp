/*
 * Turns the figures waiting in PendingDisplays into captions, needle positions, rotor frames and
 * grid titles. write_pending_displays goes window by window and passes the same PendingDisplays to
 * each writer, which empties the optionals it reads. A second look with nothing new therefore
 * leaves those captions as they stand. Texts come from the text table in the language stored with
 * the figure, not the language at the time of the look.
 */
#include "present/pending_displays.h"

#include <cstdio>
#include <string>
#include <utility>

#include "present/dashboard.h"
#include "present/nomogram.h"
#include "present/number_caption.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

// Valores' Label9 and Label10 head the two outputs' captions.
constexpr int kAnalogHeadingTexts[] = {73, 74};

// The variable's name, as its label in the choosers shows it.
int analog_variable_text(AnalogVariable variable) {
    // The results are text table numbers. Zero has no name of its own, and write_valores tests for
    // it before asking.
    switch (variable) {
        case AnalogVariable::BatteryPercent: return 46;
        case AnalogVariable::SpeedKmh: return 47;
        case AnalogVariable::BrakePedal: return 48;
        case AnalogVariable::Slope: return 51;
        case AnalogVariable::Mg1Rpm: return 55;
        case AnalogVariable::Mg2Rpm: return 38;
        case AnalogVariable::EngineRpm: return 50;
        case AnalogVariable::AccelPedal: return 49;
        case AnalogVariable::BatteryVoltage: return 52;
        case AnalogVariable::BatteryCurrent: return 53;
        case AnalogVariable::Zero: break;
    }
    return 0;
}

// Takes the figure out, so each is built once.
template <typename Figure>
std::optional<Figure> take(std::optional<Figure>& pending) {
    // Moving out of an optional would leave it engaged, so the exchange with nullopt is what marks
    // the figure as shown.
    return std::exchange(pending, std::nullopt);
}

void write_valores(ui::Valores& v, PendingDisplays& p, const TextTable& texts, char sep) {
    // The same single-precision percent as the dashboard's slope box, so the
    // two readouts never round differently.
    if (auto slope = take(p.gradient_readout)) {
        const float percent = slope->figure * 100;
        // Stays empty for a slope of exactly 0, which clears Label4 on level road instead of
        // leaving the last slope there.
        std::string text;
        if (slope->figure > 0)
            text = texts.text(slope->language, 103) + format_number(percent, "#0.0", sep) + "%";
        else if (slope->figure < 0)
            text = texts.text(slope->language, 102) + format_number(percent, "#0.0", sep) + "%";
        v.Label4.caption = std::move(text);
    }

    // Same order as p.analog and kAnalogHeadingTexts, since one index serves the three.
    ui::Label* analog_labels[] = {&v.Label9, &v.Label10};
    for (size_t i = 0; i < p.analog.size(); ++i) {
        auto analog = take(p.analog[i]);
        if (!analog) continue;
        const AnalogCaption& c = analog->figure;
        std::string caption = texts.text(analog->language, kAnalogHeadingTexts[i]);
        // An output set to Zero shows its heading alone, without "= ".
        if (c.variable != AnalogVariable::Zero)
            caption += "= " + texts.text(analog->language, analog_variable_text(c.variable));
        analog_labels[i]->caption = std::move(caption);
    }
}

void write_principal(ui::Principal& w, PendingDisplays& p, const TextTable& texts, char sep) {
    if (auto percent = take(p.gradient_percent)) show_gradient(w, *percent, sep);
    if (auto needles = take(p.needles)) {
        move_needles(w, *needles);
        // Kept after the pending figure is gone, because the screen reader's texts are built from
        // where the needles point.
        p.shown_needles = *needles;
    }
    if (auto clock = take(p.clock)) {
        // The remainders keep each number within two digits and a sign, so even "-99:-99" with its
        // terminator fills exactly these 8 bytes.
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", (*clock)[0] % 100, (*clock)[1] % 100);
        w.Label17.caption = text;
    }
    if (auto average = take(p.average_speed))
        w.Label_V_media.caption =
            texts.text(average->language, 101) + format_number(average->figure, "##0.0", sep) + "km/h";
}

std::string speed_label(const char* prefix, float rpm, char sep) {
    // A stopped machine gets an empty caption; 1500 rpm with the prefix "MG1 " gives "MG1
    // 1500rpm".
    if (rpm == 0) return {};
    return prefix + format_number(rpm, "###0", sep) + "rpm";
}

template <size_t N>
void show_frames(ui::ControlArray<ui::Image, N>& images, RotorFrames& rotor) {
    // Only images touched since the last look are written. A move from frame 3 to 4 sets bits 3
    // and 4 in `written` and bit 4 in `shown`, so image 3 is hidden and image 4 appears.
    for (size_t i = 0; i < N; ++i)
        if (rotor.written & (1u << i)) images[i].visible = (rotor.shown >> i) & 1u;
    // `shown` is kept: its bits count only where `written` is set again.
    rotor.written = 0;
}

void write_sinoptico(ui::Sinoptico& w, PendingDisplays& p, char sep) {
    show_frames(w.Image8, p.mg1_rotor);
    show_frames(w.Image9, p.mg2_rotor);
    show_frames(w.Image10, p.engine_rotor);
    if (auto percent = take(p.battery_percent)) w.Label12.caption = "Bat " + format_number(*percent, "###0.0", sep) + " %";
    if (auto rpm = take(p.machine_speeds)) {
        w.Label29.caption = speed_label("MC ", (*rpm)[0], sep);
        w.Label30.caption = speed_label("MG1 ", (*rpm)[1], sep);
        w.Label31.caption = speed_label("MG2 ", (*rpm)[2], sep);
    }
}

void set_title(ui::Grid& grid, int col, const std::string& title) {
    // A title for a column the grid lacks is dropped, and the pending language is used up all the
    // same.
    if (grid.has_cell(0, col)) grid.cell(0, col) = title;
}

void write_route_titles(ui::TablaRecorrido& w, PendingDisplays& p, const TextTable& texts) {
    auto language = take(p.route_titles);
    if (!language) return;
    ui::Grid& grid = w.MSFlexGrid1;
    set_title(grid, 1, "Espacio m");
    set_title(grid, 2, texts.text(*language, 77));
    set_title(grid, 3, texts.text(*language, 47));
    set_title(grid, 4, texts.text(*language, 56));
    set_title(grid, 5, texts.text(*language, 133));
}

}  // namespace

void write_pending_displays(PendingDisplays& p, const TextTable& texts, char sep, DisplayWindows w) {
    write_valores(w.valores, p, texts, sep);
    write_principal(w.principal, p, texts, sep);
    write_sinoptico(w.sinoptico, p, sep);
    write_route_titles(w.tabla_recorrido, p, texts);
    draw_pending_gauges(w.principal, p);
    draw_pending_nomogram(w.graf_nomograma, p, texts, sep);
    build_number_captions(w.valores);
    build_number_captions(w.principal);
    build_number_captions(w.graf_nomograma);
}

}  // namespace velorin
