#pragma once
// The captions, titles, needles and rotor frames the timers' handlers write
// at every turn, kept as the figures they show until someone looks: the
// program before it brings its windows up to date, the view trace before
// each block, a window shown, a text typed into a box. Mostly nobody looks
// (velorin-sim without the view trace never does), so nothing of it is
// built while the car is driven. Each keeps only its last figure, and a look
// builds it from that, so the windows show what writing them at every turn
// would have shown. Only what the program itself never reads back is kept
// here: captions, and whether pictures that take no events are shown.
// (A caption of one number keeps its own figure: number_caption.h.)

#include <array>
#include <cstdint>
#include <optional>

#include "present/display_windows.h"
#include "sim/powertrain.h"
#include "texts/text_table.h"
#include "ui/canvas.h"

namespace velorin {

// A figure shown beside a text of the text table, in the language of the
// moment it was written.
template <typename Figure>
struct WithTexts {
    Figure figure;
    int16_t language;
};

// What the dashboard's needles point at.
struct DashboardNeedles {
    float speed_kmh, power_w, engine_temp_c;
};

// What the nomogram draws: the three machines' speeds and torques.
struct NomogramFigures {
    float mg1_rpm = 0, engine_rpm = 0, mg2_rpm = 0;
    float mg1_torque = 0, engine_torque = 0, mg2_torque = 0;
    int16_t language = 0;  // of the engine's label
};

// A picture drawn whole (clear, then everything) from its figures when
// someone looks: the nomogram is asked for every 100 ms, visible or not,
// and mostly nobody looks. The figures are those of the last drawing asked
// for, and stay what the picture shows once drawn.
template <typename Figures>
struct PictureLater {
    Figures figures{};
    bool pending = false;

    void ask(const Figures& f) {
        figures = f;
        pending = true;
    }
    // `paint(canvas, figures)` begins with clear().
    template <typename Paint>
    void draw(ui::Canvas& canvas, Paint paint) {
        if (!pending) return;
        pending = false;
        paint(canvas, figures);
    }
};

// A rotor's animation on the synoptic: the frame it is at (0 until it first
// turns, then 1..8) and which of its frame images were shown or hidden since
// the last look, bit i for image i.
struct RotorFrames {
    int frame = 0;
    uint16_t written = 0, shown = 0;

    // Hides the frame at hand and shows `next` instead.
    void move_to(int next) {
        const unsigned from = 1u << frame, to = 1u << next;
        written = static_cast<uint16_t>(written | from | to);
        shown = static_cast<uint16_t>((shown & ~from) | to);
        frame = next;
    }
    void show_frame(bool on) {
        const unsigned bit = 1u << frame;
        written = static_cast<uint16_t>(written | bit);
        shown = static_cast<uint16_t>(on ? shown | bit : shown & ~bit);
    }
};

struct PendingDisplays {
    // Valores
    std::optional<WithTexts<float>> gradient_readout;              // Label4: the slope
    std::array<std::optional<WithTexts<AnalogCaption>>, 2> analog;  // Label9, Label10
    // Principal
    std::optional<float> gradient_percent;            // L_inclinacion and its signs
    std::optional<WithTexts<double>> average_speed;   // Label_V_media, km/h
    std::optional<std::array<int, 2>> clock;         // Label17: hour and minute
    std::optional<DashboardNeedles> needles;
    DashboardNeedles shown_needles{};  // where the needles point now
    // The battery, fuel and power bars
    PictureLater<float> battery_bar, power_bar;  // percent, W
    PictureLater<double> fuel_bar;               // percent
    // Sinoptico
    std::optional<float> battery_percent;                // Label12
    std::optional<std::array<float, 3>> machine_speeds;  // Label29..31: engine, MG1, MG2 rpm
    RotorFrames mg1_rotor, mg2_rotor, engine_rotor;       // Image8, Image9, Image10
    // Graf_nomograma
    PictureLater<NomogramFigures> nomogram;
    // Tabla_recorrido: the titles of the route grid, in this language
    std::optional<int16_t> route_titles;
};

// Builds everything still pending from its last figure.
void write_pending_displays(PendingDisplays& pending, const TextTable& texts, char separator, DisplayWindows w);

}  // namespace velorin
