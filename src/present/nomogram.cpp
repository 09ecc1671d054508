#include "present/nomogram.h"

#include <string>

#include "texts/number_format.h"

namespace velorin {

namespace {

constexpr ui::Rgb kBlack{0, 0, 0};
constexpr ui::Rgb kGrey{128, 128, 128};  // the picture's own background
constexpr ui::Rgb kRed{255, 0, 0};
constexpr ui::Rgb kGreen{0, 255, 0};
constexpr ui::Rgb kBlue{0, 0, 255};

// The picture's y axis is rpm / 6, so ±12000 rpm fill it.
constexpr double kRpmPerUnit = 6;
constexpr double kLabelY = -1700;

struct Axis {
    double x;
    ui::Rgb colour;
    double label_x;
};
constexpr Axis kMg1{500, kBlue, 200};
constexpr Axis kEngine{3500, kRed, 3150};
constexpr Axis kMg2{4500, kGreen, 4150};

void write_speed(ui::Canvas& canvas, const Axis& axis, const std::string& prefix, float rpm, char separator) {
    // The grey point is invisible on the grey picture; it is there to put the
    // text cursor at the label.
    canvas.point(axis.label_x, kLabelY, kGrey);
    canvas.fore = axis.colour;
    canvas.print(prefix + format_number(rpm, "###0", separator));
}

void paint(ui::Canvas& canvas, const NomogramFigures& f, const std::string& engine_prefix, char separator) {
    canvas.set_scale(0, 2000, 5000, -2000);
    canvas.clear();

    canvas.line_width = 2;
    canvas.line(0, 0, 5000, 0, kBlack);
    for (const Axis* axis : {&kMg1, &kEngine, &kMg2}) canvas.line(axis->x, -1600, axis->x, 2000, axis->colour);

    // Speeds beyond 12000 rpm run off the picture and are drawn as they are.
    canvas.line_width = 1;
    canvas.line(kMg1.x, static_cast<double>(f.mg1_rpm) / kRpmPerUnit, kMg2.x,
                static_cast<double>(f.mg2_rpm) / kRpmPerUnit, kRed);

    canvas.bold = true;
    write_speed(canvas, kMg1, "MG1 ", f.mg1_rpm, separator);
    write_speed(canvas, kEngine, engine_prefix, f.engine_rpm, separator);
    write_speed(canvas, kMg2, "MG2 ", f.mg2_rpm, separator);

    // Positive torque points up in red, negative down in green; the engine
    // never brakes, so it has no down arrow.
    if (f.engine_torque > 0) draw_torque_arrow(canvas, kRed, 3400, 500, true);
    if (f.mg1_torque > 0) draw_torque_arrow(canvas, kRed, 600, 500, true);
    if (f.mg1_torque < 0) draw_torque_arrow(canvas, kGreen, 600, -500, false);
    if (f.mg2_torque > 0) draw_torque_arrow(canvas, kRed, 4400, 500, true);
    if (f.mg2_torque < 0) draw_torque_arrow(canvas, kGreen, 4400, -500, false);
}

}  // namespace

void draw_torque_arrow(ui::Canvas& canvas, ui::Rgb colour, double x, double y, bool up) {
    const double back = up ? -1 : 1;  // from the tip towards the tail
    canvas.line_width = 3;
    canvas.line(x, y + back * 400, x, y, colour);
    canvas.line(x - 50, y + back * 50, x, y, colour);
    canvas.line(x + 50, y + back * 50, x, y, colour);
}

void draw_nomogram(const Snapshot& s, PendingDisplays& p) {
    const SimulationState& car = s.car;
    p.nomogram.ask({car.mg1_rpm, car.engine_rpm, car.mg2_rpm, car.mg1_torque, car.engine_torque, car.mg2_torque,
                    s.language});
}

// The figures of the last drawing asked for, in the language they were asked in.
void draw_pending_nomogram(ui::GrafNomograma& w, PendingDisplays& p, const TextTable& texts, char separator) {
    p.nomogram.draw(w.grafico_epicicloidal.canvas, [&](ui::Canvas& canvas, const NomogramFigures& f) {
        paint(canvas, f, texts.text(f.language, 34), separator);
    });
}

}  // namespace velorin
