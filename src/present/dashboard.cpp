#include "present/dashboard.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "sim/rounding.h"
#include "present/number_caption.h"
#include "texts/number_format.h"
#include "ui/principal.h"

namespace velorin {

namespace {

constexpr ui::Rgb kCyan{0, 255, 255};
constexpr ui::Rgb kOrange{255, 128, 0};
constexpr ui::Rgb kRed{255, 0, 0};

// Power bar colours, by the bar's index from the zero mark.
constexpr ui::Rgb kPowerZero{18, 226, 7};      // the mark and everything left of it
constexpr ui::Rgb kPowerLow{26, 128, 49};      // 1..49
constexpr ui::Rgb kPowerMedium{219, 172, 125};  // 50..99
constexpr ui::Rgb kPowerHigh{243, 77, 52};      // 100 and above

constexpr double kDegrees = std::numbers::pi / 180;

// How many whole values 0, 1, 2, ... lie at or below `limit`: the lines of a
// bar filled from the bottom up to `limit`.
int lines_up_to(double limit) {
    if (!(limit >= 0)) return 0;
    return static_cast<int>(std::min(std::floor(limit), static_cast<double>(INT_MAX - 1))) + 1;
}

// Line end points are whole layout units; a value that does not fit leaves
// the end point where it was.
void assign_layout(int& field, double value) {
    if (!std::isfinite(value) || value < INT_MIN || value > INT_MAX) return;
    field = static_cast<int>(std::lround(value));
}

// A gauge of level lines one unit apart on a scale of 0 to `top`, filled
// from the bottom up to `level`.
void paint_level_bar(ui::Canvas& bar, double top, double level, ui::Rgb colour) {
    bar.clear();
    bar.set_scale(0, top, 200, 0);
    bar.line_width = 1;
    bar.line_run(0, 0, 200, 0, 0, 1, lines_up_to(level), colour);
}

void paint_battery_bar(ui::Canvas& bar, float percent) {
    paint_level_bar(bar, 1000, static_cast<double>(percent) * 10, percent >= 25 ? kCyan : percent > 15 ? kOrange : kRed);
}

void paint_fuel_bar(ui::Canvas& bar, double percent) { paint_level_bar(bar, 100, percent, percent >= 15 ? kCyan : kRed); }

// One bar per 500 W from the zero mark at x 40: regeneration grows to the
// left, driving power to the right. Bars of one colour go out as one run.
void paint_power_bar(ui::Canvas& bar, float power_w) {
    // No single-precision power lands on a half that would move the quotient
    // across a whole step, so the tie rule of the rounding never shows.
    int n = 0;
    const double steps = std::trunc(round_half_even(static_cast<double>(power_w) * 200) / 100000);
    if (std::isfinite(steps) && std::fabs(steps) < INT_MAX) n = static_cast<int>(steps);

    bar.clear();
    bar.set_scale(0, 50, 240, 0);
    bar.line_width = 1;
    bar.line(40, 0, 40, 50, kPowerZero);
    if (n < 0) {
        bar.line_run(40, 0, 40, 50, -1, 0, -n, kPowerZero);
        return;
    }
    struct Band {
        int first, last;  // bar indices, inclusive
        ui::Rgb colour;
    };
    const Band bands[] = {{0, 0, kPowerZero}, {1, 49, kPowerLow}, {50, 99, kPowerMedium}, {100, INT_MAX, kPowerHigh}};
    for (const Band& band : bands) {
        const int last = std::min(band.last, n - 1);
        if (last < band.first) break;
        bar.line_run(40 + band.first, 0, 40 + band.first, 50, 1, 0, last - band.first + 1, band.colour);
    }
}

void move_speed_needle(ui::Line& needle, float speed_kmh) {
    const double a = (-110 - static_cast<double>(speed_kmh) * 320 / 200) * kDegrees;
    assign_layout(needle.x2, 1425 + 1030 * std::cos(a));
    assign_layout(needle.y2, 1440 - 1030 * std::sin(a));
}

void move_power_needle(ui::Line& needle, float power_w) {
    const double p = std::clamp(static_cast<double>(power_w), -20000.0, 100000.0);
    const double a = (-180 - (p / 1000) * 215 / 120) * kDegrees;
    assign_layout(needle.x2, 1005 + 630 * std::cos(a));
    assign_layout(needle.y2, 1020 - 630 * std::sin(a));
}

}  // namespace

void move_needles(ui::Principal& w, const DashboardNeedles& n) {
    move_speed_needle(w.Line_Km, n.speed_kmh);
    move_power_needle(w.Line_KW, n.power_w);
    assign_layout(w.Line_temperatura.y2, 2145 - (static_cast<double>(n.engine_temp_c) - 50) * 20);
}

void draw_dashboard(const Snapshot& s, ui::Principal& w, PendingDisplays& p) {
    const SimulationState& car = s.car;
    p.route_titles = s.language;
    p.battery_bar.ask(car.battery_percent);
    p.battery_percent = car.battery_percent;
    p.fuel_bar.ask(static_cast<double>(car.fuel_litres) * 100 / vehicle::fuel_tank_litres);
    w.Freno_hidraulico.visible = car.power_demand_w < -20000;
    p.power_bar.ask(car.power_demand_w);
    p.needles = {car.speed_kmh, car.power_demand_w, car.engine_temp_c};
}

void draw_pending_gauges(ui::Principal& w, PendingDisplays& p) {
    p.battery_bar.draw(w.Reloj_bateria.canvas, paint_battery_bar);
    p.fuel_bar.draw(w.Reloj_deposito.canvas, paint_fuel_bar);
    p.power_bar.draw(w.Picture_Kw.canvas, paint_power_bar);
}

void Show_Pendiente(PendingDisplays& p, float gradient) { p.gradient_percent = gradient * 100; }

// The percent is kept in single precision and compared with single-precision
// limits, so a gradient of 0.001 (0.1 %) still counts as level road.
void show_gradient(ui::Principal& w, float percent, char separator) {
    constexpr float kLevel = 0.1f;
    set_number_caption(w.L_inclinacion, percent, "#0.0", separator, "%");
    w.Img_pendiente[0].visible = percent > -5 && percent < -kLevel;
    w.Img_pendiente[1].visible = percent >= -10 && percent <= -5;
    w.Img_pendiente[2].visible = percent > kLevel && percent < 5;
    w.Img_pendiente[3].visible = percent >= 5;
    w.L_inclinacion.visible = percent < -kLevel || percent > kLevel;
}

}  // namespace velorin
