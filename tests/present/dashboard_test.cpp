/*
 * Feeds chosen simulation values into the dashboard drawing and checks the exact geometry, colours
 * and captions that come out. A test writes to the state in t().s, or to the language, calls
 * draw_dashboard, then look(), and reads the controls last; the slope tests hand their gradient to
 * Show_Pendiente instead. Drawings wait until someone looks, so a check made before look() would
 * see the previous picture. The cases of a table share one Trainer, so each also checks that
 * nothing of the case before is left. Bars are compared as primitives, where one item with a count
 * and a step stands for many parallel lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_writers.h"
#include "present/dashboard.h"
#include "sim/battery.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

using testing::TrainerFixture;
using ui::Primitive;
using ui::Rgb;

constexpr Rgb kCyan{0, 255, 255}, kOrange{255, 128, 0}, kRed{255, 0, 0};
// The bands of the power bar. kZeroGreen serves both the zero mark and the whole run for negative
// power; the other three follow one another as positive power grows.
constexpr Rgb kZeroGreen{18, 226, 7}, kLowGreen{26, 128, 49}, kMedium{219, 172, 125}, kHigh{243, 77, 52};

// The base SetUp runs first because t() is used right after it. The built-in text table then
// replaces whatever table the Trainer had, which gives the tests known texts.
struct Dashboard : TrainerFixture {
    void SetUp() override {
        TrainerFixture::SetUp();
        t().text_table = TextTable::built_in();
    }
};

// ---------------------------------------------------------------------------
// Battery and fuel bars

// A bar is one run of horizontal lines across the picture, from y 0 upwards.
void expect_bar(const ui::Canvas& canvas, int lines, Rgb colour) {
    // An ASSERT, because items()[0] below needs an element to exist. It leaves just this helper,
    // so the calling loop still goes on to its next case.
    ASSERT_EQ(canvas.items().size(), 1u);
    const Primitive& run = canvas.items()[0];
    EXPECT_EQ(run.type, Primitive::Type::Line);
    EXPECT_EQ(run.count, lines);
    EXPECT_EQ(run.colour, colour);
    EXPECT_EQ(run.width, 1);
    EXPECT_EQ(run.x1, 0);
    EXPECT_EQ(run.x2, 200);
    EXPECT_EQ(run.y1, 0);
    EXPECT_EQ(run.y2, 0);
    EXPECT_EQ(run.step_x, 0);
    EXPECT_EQ(run.step_y, 1);
    // line_count() adds up the repeats inside a run, so a full battery gives one item but 1001
    // lines.
    EXPECT_EQ(canvas.line_count(), lines);
}

TEST_F(Dashboard, BatteryBarFollowsTheChargeInHeightAndColour) {
    struct Case {
        float wh;
        float percent;
        // Ten lines per percent with the fraction dropped, plus the line at y 0: 15.9 % gives 159
        // + 1 = 160, and an empty battery still shows 1.
        int lines;
        // Both limits are probed from each side: 25 % is still cyan and 24 % orange, while 15.9 %
        // is orange and exactly 15 % already red.
        Rgb colour;
        const char* label;
    };
    // From full to empty on one Trainer, so a bar that is not cleared shows.
    const Case cases[] = {
        {4400, 100, 1001, kCyan, "Bat 100,0 %"}, {1100, 25, 251, kCyan, "Bat 25,0 %"},
        {1056, 24, 241, kOrange, "Bat 24,0 %"},  {700, 700.0f / 44, 160, kOrange, "Bat 15,9 %"},
        {660, 15, 151, kRed, "Bat 15,0 %"},      {0, 0, 1, kRed, "Bat 0,0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wh);
        t().s.battery_wh = c.wh;
        // The percentage is a stored figure derived from the energy, so it is refreshed before
        // drawing: 1100 of 4400 Wh gives 25.
        battery::refresh_percent(t().s);
        draw_dashboard(t());
        look();
        EXPECT_FLOAT_EQ(t().s.battery_percent, c.percent);
        const ui::Canvas& bar = t().principal.Reloj_bateria.canvas;
        EXPECT_EQ(bar.scale(), (ui::Scale{0, 1000, 200, 0}));
        expect_bar(bar, c.lines, c.colour);
        EXPECT_EQ(t().sinoptico.Label12.caption, c.label);
    }
}

TEST_F(Dashboard, FuelBarTurnsRedBelowFifteenPercent) {
    struct Case {
        float litres;
        int lines;
        Rgb colour;
    };
    // 45 litres is a full tank at one line per percent, plus the line at y 0. 6.75 litres is
    // exactly 15 % and stays cyan, unlike the battery at 15 %; 6.7 litres is 14.9 %, which gives
    // 14 + 1 lines in red.
    const Case cases[] = {{45, 101, kCyan}, {6.75f, 16, kCyan}, {6.7f, 15, kRed}, {0, 1, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.litres);
        t().s.fuel_litres = c.litres;
        draw_dashboard(t());
        look();
        const ui::Canvas& bar = t().principal.Reloj_deposito.canvas;
        EXPECT_EQ(bar.scale(), (ui::Scale{0, 100, 200, 0}));
        expect_bar(bar, c.lines, c.colour);
    }
}

// ---------------------------------------------------------------------------
// Power bar, power needle and hydraulic brake

TEST_F(Dashboard, PowerBarGrowsFromTheZeroMarkInColourBands) {
    // Vertical lines of one colour: the first stands at x, and each further one is moved by
    // step_x, which is -1 when the bar grows to the left.
    struct Run {
        double x;
        double step_x;
        int count;
        Rgb colour;
    };
    struct Case {
        float watts;
        std::vector<Run> runs;  // after the zero mark
    };
    // One line per 500 W, fractions dropped: 30000 W gives 60 lines, split 1 + 49 + 10 over the
    // bands, and 2499 W gives 4. Anything under 500 W either way leaves the zero mark alone. At
    // 150000 W the last band runs from x 140 to 339, past the scale's right edge at 240, and is
    // not cut short.
    const Case cases[] = {
        {150000, {{40, 1, 1, kZeroGreen}, {41, 1, 49, kLowGreen}, {90, 1, 50, kMedium}, {140, 1, 200, kHigh}}},
        {30000, {{40, 1, 1, kZeroGreen}, {41, 1, 49, kLowGreen}, {90, 1, 10, kMedium}}},
        {2499, {{40, 1, 1, kZeroGreen}, {41, 1, 3, kLowGreen}}},
        {499, {}},
        {0, {}},
        {-499, {}},
        {-8000, {{40, -1, 16, kZeroGreen}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watts);
        t().s.power_demand_w = c.watts;
        draw_dashboard(t());
        look();
        const ui::Canvas& bar = t().principal.Picture_Kw.canvas;
        EXPECT_EQ(bar.scale(), (ui::Scale{0, 50, 240, 0}));
        const auto& items = bar.items();
        // The extra item is the zero mark, drawn first in every case. The first run starts at the
        // same x 40, so that line is drawn twice and counted twice in the total.
        ASSERT_EQ(items.size(), c.runs.size() + 1);
        int lines = 1;
        EXPECT_EQ(items[0].count, 1);
        EXPECT_EQ(items[0].colour, kZeroGreen);
        for (size_t i = 0; i < items.size(); ++i) {
            const Primitive& p = items[i];
            EXPECT_EQ(p.x1, p.x2);
            EXPECT_EQ(p.y1, 0);
            EXPECT_EQ(p.y2, 50);
            EXPECT_EQ(p.step_y, 0);
            if (i == 0) {
                EXPECT_EQ(p.x1, 40);
                continue;
            }
            const Run& r = c.runs[i - 1];
            EXPECT_EQ(p.x1, r.x) << i;
            EXPECT_EQ(p.step_x, r.step_x) << i;
            EXPECT_EQ(p.count, r.count) << i;
            EXPECT_EQ(p.colour, r.colour) << i;
            lines += r.count;
        }
        EXPECT_EQ(bar.line_count(), lines);
    }
}

TEST_F(Dashboard, PowerNeedleStopsAtItsEndsAndTheBrakeShowsBeyondRegenerationLimit) {
    struct Case {
        float watts;
        bool brake;
        int x2, y2;
    };
    // The needle is held between -20000 W and 100000 W, so -25000 and 150000 give the same tips as
    // those ends. The brake is still hidden at exactly -20000 W and appears beyond it. Window y
    // grows downwards, so a tip at 1389 lies below the hub at 1020.
    const Case cases[] = {
        {-25000, true, 494, 1389},  {-20000, false, 494, 1389}, {0, false, 375, 1020},
        {50000, false, 1000, 390},  {100000, false, 1635, 1011}, {150000, false, 1635, 1011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watts);
        t().s.power_demand_w = c.watts;
        draw_dashboard(t());
        look();
        const ui::Principal& w = t().principal;
        EXPECT_EQ(w.Freno_hidraulico.visible, c.brake);
        EXPECT_EQ(w.Line_KW.x1, 1005);
        EXPECT_EQ(w.Line_KW.y1, 1020);
        EXPECT_EQ(w.Line_KW.x2, c.x2);
        EXPECT_EQ(w.Line_KW.y2, c.y2);
    }
}

// ---------------------------------------------------------------------------
// Speedometer needle, temperature bar and route table titles

TEST_F(Dashboard, SpeedNeedleSweepsClockwiseFromDownLeftToDownRight) {
    struct Case {
        float kmh;
        int x2, y2;
    };
    // The two ends mirror each other about x 1425, 352 units to either side, and 100 km/h points
    // straight up between them.
    const Case cases[] = {{0, 1073, 2408}, {100, 1425, 410}, {200, 1777, 2408}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kmh);
        t().s.speed_kmh = c.kmh;
        draw_dashboard(t());
        look();
        EXPECT_EQ(t().principal.Line_Km.x2, c.x2);
        EXPECT_EQ(t().principal.Line_Km.y2, c.y2);
    }
}

TEST_F(Dashboard, TemperatureBarRisesTwentyUnitsPerDegree) {
    // y2 falls as the bar rises, since window y grows downwards. With the foot at 2145, 95 degrees
    // gives 2145 - 20 * 45 = 1245, so 50 degrees would be a bar of no height.
    for (auto [celsius, y2] : {std::pair{95.0f, 1245}, {55.0f, 2045}, {75.0f, 1645}}) {
        t().s.engine_temp_c = celsius;
        draw_dashboard(t());
        look();
        const ui::Line& bar = t().principal.Line_temperatura;
        EXPECT_EQ(bar.y2, y2) << celsius;
        EXPECT_EQ(bar.x2, 3510);
        EXPECT_EQ(bar.y1, 2145);
    }
}

TEST_F(Dashboard, RouteTableTitlesFollowTheLanguage) {
    ui::Grid& grid = t().tabla_recorrido.MSFlexGrid1;
    // The test fills this corner cell itself; it must still read "#" after the redraw in either
    // language.
    grid.cell(0, 0) = "#";
    const std::vector<std::string> spanish{"#", "Espacio m", "Desnivel (%)", "Velocidad km/h", "Tiempo seg", "Modo"};
    const std::vector<std::string> english{"#", "Espacio m", "Slope (%)", "Speed km/h", "Time sec", "Mode"};
    // Spanish comes first and English second on the same grid, so titles that were not rewritten
    // would fail the second pass.
    for (const auto& [language, titles] : {std::pair{kSpanish, spanish}, {kEnglish, english}}) {
        t().language = language;
        draw_dashboard(t());
        look();
        for (int col = 0; col < 6; ++col) EXPECT_EQ(grid.cell(0, col), titles[static_cast<size_t>(col)]) << col;
    }
}

// ---------------------------------------------------------------------------
// Slope box

TEST_F(Dashboard, SlopeBoxShowsTheKindOfGradient) {
    struct Case {
        float gradient;
        // The gradient times 100 with one decimal. It is written even when the label is hidden, as
        // with 0.001.
        const char* caption;
        bool label;
        // Flat road, up to 0.001 either way, shows no image. Climbs use 2 and, from 0.05, 3;
        // descents use 0 and, from -0.05, 1. At -0.12 the label stays but no image fits.
        int image;  // -1: none
    };
    // Each case follows one that showed something else, so a stale image or
    // label shows.
    const Case cases[] = {
        {0.05f, "5,0%", true, 3},       {0.0005f, "0,1%", false, -1},  {0.002f, "0,2%", true, 2},
        {0.001f, "0,1%", false, -1},    {0.049f, "4,9%", true, 2},     {-0.001f, "-0,1%", false, -1},
        {-0.035f, "-3,5%", true, 0},    {-0.05f, "-5,0%", true, 1},    {-0.1f, "-10,0%", true, 1},
        {-0.12f, "-12,0%", true, -1},   {0, "0,0%", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gradient);
        Show_Pendiente(t().pending_displays, c.gradient);
        look();
        const ui::Principal& w = t().principal;
        EXPECT_EQ(w.L_inclinacion.caption, c.caption);
        EXPECT_EQ(w.L_inclinacion.visible, c.label);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w.Img_pendiente[static_cast<size_t>(i)].visible, i == c.image) << i;
    }
}

TEST_F(Dashboard, SlopeBoxUsesTheRegionalSeparator) {
    // The decimal sign comes from the regional settings given here, not from the language of the
    // texts; the other tests expect a comma.
    make({"English", '.'});
    Show_Pendiente(t().pending_displays, -0.12f);
    look();
    EXPECT_EQ(t().principal.L_inclinacion.caption, "-12.0%");
}

}  // namespace
}  // namespace velorin
