/*
 * Checks the route profile that refresca_grafica draws, by reading back the primitives left on the
 * canvas. A test types a table with set_table, asks for the refresh and compares the lines and
 * texts, which lines() and placed_texts() copy out of the display list in drawing order. The
 * horizontal axis is time, from x 100 to 5900; the vertical one carries both the height profile,
 * which starts at y 1000, and the speeds, measured up from y 100. The rounding behind the time
 * positions is checked apart, through chart_time_offset, which needs no program around it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/startup.h"
#include "routes/profile_chart.h"
#include "routes/route_table.h"
#include "support/trainer_fixture.h"
#include "support/typed_route.h"

namespace velorin {
namespace {

using Type = ui::Primitive::Type;
constexpr ui::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

struct ProfileChart : testing::TrainerFixture {
    void SetUp() override {
        // NIVELES.txt is written before make() and start_up() run, so it is in place when the
        // program starts.
        folder.write("NIVELES.txt", "4400,45,0\r\n");
        make();
        start_up(t());
    }
    void set_table(const std::vector<std::array<const char*, 3>>& rows) {  // gradient, speed, time
        testing::TypedRows typed;
        for (const auto& row : rows) typed.push_back({row[0], row[1], row[2], ""});
        testing::set_typed_route(t(), typed);
    }
    const ui::DisplayList& items() { return t().programar_recorrido.Pict1.canvas.items(); }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& p : items())
            if (p.type == Type::Text) out.push_back(p.text);
        return out;
    }
};

struct Seg {
    double x1, y1, x2, y2;
    ui::Rgb colour;
    int width;
    bool dotted;
    bool operator==(const Seg&) const = default;
};
// GoogleTest prints a failed comparison with this operator. The int() casts make the colour parts
// print as numbers, where a byte-sized type would come out as characters.
std::ostream& operator<<(std::ostream& o, const Seg& s) {
    return o << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") rgb " << int(s.colour.r) << ","
             << int(s.colour.g) << "," << int(s.colour.b) << " w" << s.width << (s.dotted ? " dotted" : "");
}

std::vector<Seg> lines(const ui::DisplayList& items) {
    std::vector<Seg> out;
    for (const auto& p : items)
        if (p.type == Type::Line) out.push_back({p.x1, p.y1, p.x2, p.y2, p.colour, p.width, p.dotted});
    return out;
}

struct Placed {
    double x, y;
    std::string text;
    ui::Rgb colour;
    bool operator==(const Placed&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Placed& p) { return o << "(" << p.x << "," << p.y << ") '" << p.text << "'"; }

// Texts with the white point that places each of them.
std::vector<Placed> placed_texts(const ui::DisplayList& items) {
    std::vector<Placed> out;
    // Starts at the second item because a text is checked against the item before it. A wrong
    // predecessor is reported, but the text is still collected.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].type == Type::Text) {
            EXPECT_EQ(items[i - 1].type, Type::Point) << items[i].text;
            EXPECT_EQ(items[i - 1].colour, kWhite) << items[i].text;
            out.push_back({items[i].x1, items[i].y1, items[i].text, items[i].colour});
        }
    return out;
}

TEST_F(ProfileChart, DrawsTheTwoSegmentExample) {
    // 60 km/h for 60 s is 1000 m, and 5 % of that climbs 50 m; 30 km/h for 60 s is 500 m, and -5 %
    // takes 25 m off again. Hence 1500 m in all and a net height of 25 m.
    set_table({{"5", "60", "60"}, {"-5", "30", "60"}});
    ASSERT_FALSE(refresca_grafica(t()));
    EXPECT_FLOAT_EQ(t().route.duration_s, 120);
    EXPECT_FLOAT_EQ(t().route.length_m, 1500);
    EXPECT_EQ(route_grid(t()).cell(1, kDistanceColumn), "1000");
    EXPECT_EQ(route_grid(t()).cell(2, kDistanceColumn), "500");
    EXPECT_EQ(t().programar_recorrido.Pict1.canvas.scale(), (ui::Scale{0, 2000, 6000, 0}));

    // Each segment lasts half of the 120 s, so they meet at x 3000. The profile rises from 1000 to
    // 1250 for 50 m and falls by 125 for 25 m, which is 5 units a metre here. A speed takes 10
    // units per km/h above 100: 60 km/h lies at 700 and 30 km/h at 400. The drawing order is part
    // of the check.
    const std::vector<Seg> expected_lines{
        {100, 100, 5900, 100, kRed, 2, false},  {100, 100, 100, 1900, kRed, 2, false},
        {100, 1000, 5900, 1000, kRed, 2, false},  // axes
        {5900, 80, 5900, 120, kRed, 2, false},  {3000, 80, 3000, 120, kRed, 2, false},
        {1550, 80, 1550, 120, kRed, 2, false},  {4450, 80, 4450, 120, kRed, 2, false},  // ticks
        {3000, 100, 3000, 1900, kBlack, 1, true}, {100, 1000, 3000, 1250, kBlack, 1, false},
        {100, 700, 3000, 700, kBlue, 1, false},  // first segment
        {5900, 100, 5900, 1900, kBlack, 1, true}, {3000, 1250, 5900, 1125, kBlack, 1, false},
        {3000, 400, 5900, 400, kBlue, 1, false},  // second segment
    };
    EXPECT_EQ(lines(items()), expected_lines);

    // A gradient label stands 20 to the right of and 50 above the middle of its profile line: the
    // middle of the first is (1550,1125), which gives (1570,1175). A speed label keeps the same
    // distances from the start of its line, so (100,700) gives (120,750).
    const std::vector<Placed> expected_texts{
        {1500, 1950, "Distancia(m): 1500,0", kBlack}, {3000, 1950, "Desnivel(m): 25,0", kBlack},
        {5650, 100, "120seg", kBlack},               {2800, 100, "60seg", kBlack},
        {1400, 100, "30seg", kBlack},                {4200, 100, " 90 seg", kBlack},
        {1570, 1175, "5 %", kBlack},                 {120, 750, "60 Km/h", kBlue},
        {4470, 1237.5, "-5 %", kBlack},              {3020, 450, "30 Km/h", kBlue},
    };
    EXPECT_EQ(placed_texts(items()), expected_texts);
}

TEST_F(ProfileChart, AStopIsFlatAndAnEmptyTableShowsAxesAndZeros) {
    // A segment with speed 0 covers no distance, so the refresh writes its typed 7 % back as 0.
    // The second one runs 36 km/h for 20 s, which is 200 m, and 2 % of that is the 4,0 m expected
    // below.
    set_table({{"7", "0", "20"}, {"2", "36", "20"}});
    ASSERT_FALSE(refresca_grafica(t()));
    EXPECT_EQ(route_grid(t()).cell(1, kGradientColumn), "0");
    EXPECT_EQ(route_grid(t()).cell(1, kDistanceColumn), "0");
    // Three axes and four ticks come first, then the dotted boundary of the first segment at index
    // 7, its profile line at 8 and its speed line at 9. The texts begin with two totals and four
    // tick labels, so the first gradient label is number 6.
    const auto all = lines(items());
    EXPECT_EQ(all[8], (Seg{100, 1000, 3000, 1000, kBlack, 1, false}));  // flat profile
    EXPECT_EQ(all[9], (Seg{100, 100, 3000, 100, kBlue, 1, false}));     // speed line on the time axis
    EXPECT_EQ(texts()[6], "0 %");
    EXPECT_EQ(texts()[1], "Desnivel(m): 4,0");

    // A table without segments can be charted although it lasts 0 s, unlike the segments in the
    // next test whose times add up to nothing.
    set_table({});
    ASSERT_FALSE(refresca_grafica(t()));
    EXPECT_EQ(lines(items()).size(), 7u);  // axes and ticks
    EXPECT_EQ(texts(), (std::vector<std::string>{"Distancia(m): ,0", "Desnivel(m): 0,0", "0seg", "0seg", "0seg", " 0 seg"}));
    EXPECT_FLOAT_EQ(t().route.duration_s, 0);
}

TEST_F(ProfileChart, ATableItCannotChartKeepsItsCellsAndShowsBareAxes) {
    set_table({{"1", "36", "10"}});
    ASSERT_FALSE(refresca_grafica(t()));
    const float length = t().route.length_m;
    struct Case {
        std::vector<std::array<const char*, 3>> table;
        std::optional<BadCell> cell;
    };
    // The first two tables name the cell at fault, with the segment counted from 1. In the last
    // one each cell is a number and only the total fails, so no cell is named.
    const Case cases[] = {
        {{{"1", "36", "10"}, {"2", "", "10"}}, BadCell{2, kSpeedColumn}},
        {{{"1", "36", "ten"}}, BadCell{1, kTimeColumn}},
        {{{"1", "36", "0"}, {"1", "36", "0,4"}}, std::nullopt},  // 0.4 s rounds to no duration
    };
    for (const auto& c : cases) {
        set_table(c.table);
        const auto before = route_grid(t()).cells();
        const auto problem = refresca_grafica(t());
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->cell.has_value(), c.cell.has_value());
        if (c.cell) {
            EXPECT_EQ(problem->cell->segment, c.cell->segment);
            EXPECT_EQ(problem->cell->column, c.cell->column);
        }
        EXPECT_EQ(route_grid(t()).cells(), before);
        EXPECT_EQ(lines(items()).size(), 3u);
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(t().route.length_m, length);
    }
}

TEST(ChartTimeAxis, RoundsHalvesToEvenAndTruncatesTheQuotient) {
    struct Case {
        double time, duration;
        int64_t offset;
    };
    // The time multiplied by 5800 and the duration are each rounded to a whole number, and the
    // division then drops the remainder. 0.2 of 120 gives 1160 / 120 = 9; 1 of 1.5 gives 5800 / 2
    // = 2900; for 10 of 2.5 the divisor is 2 as well, which gives 29000.
    const Case cases[] = {
        {60, 120, 2900}, {120, 120, 5800}, {0.2, 120, 9}, {1, 7, 828}, {1, 1.5, 2900}, {10, 2.5, 29000},
        {0.000086, 1, 0},  // 5800 x 0.000086 = 0.4988 rounds to 0
        // Times a route file may hold but no whole number does: the same
        // quotient, held within the range of whole numbers.
        {1e300, 1e300, 5800}, {-1e300, 1e300, -5800}, {1e16, 1e300, 0}, {1e300, 1, 9'200'000'000'000'000'000},
    };
    for (const auto& c : cases) EXPECT_EQ(chart_time_offset(c.time, c.duration), c.offset) << c.time << "/" << c.duration;
    EXPECT_FALSE(chart_time_offset(10, 0.5));  // rounds to an even 0: no divisor
    EXPECT_FALSE(chart_time_offset(INFINITY, INFINITY));
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

TEST_F(ProfileChart, LabelsShowTheGradientAsTypedAndNeverCoverEachOther) {
    // A steep descent of a few seconds between long flat stretches: its label
    // and the next one fall on the same place.
    set_table({{"2,5", "50", "300"}, {"-9", "40", "4"}, {"-3", "40", "4"}, {"0", "50", "300"}});
    // The table lasts 608 s, so a segment of 4 s takes about 38 of the 5800 units, while a label
    // such as "-9 %" counts as 160 wide by the measure used below.
    ASSERT_FALSE(refresca_grafica(t()));
    std::vector<Placed> gradients, labels;
    for (const Placed& p : placed_texts(items())) {
        const bool gradient = p.text.size() > 2 && p.text.compare(p.text.size() - 2, 2, " %") == 0;
        if (gradient) gradients.push_back(p);
        if (gradient || p.text.find("Km/h") != std::string::npos) labels.push_back(p);
    }
    ASSERT_EQ(gradients.size(), 4U);
    EXPECT_EQ(gradients[0].text, "2,5 %");
    EXPECT_EQ(gradients[1].text, "-9 %");
    EXPECT_EQ(gradients[2].text, "-3 %");
    ASSERT_EQ(labels.size(), 8U);
    // 8-point text is about 60 units of the chart high and 40 wide per character.
    for (size_t a = 0; a < labels.size(); ++a)
        for (size_t b = a + 1; b < labels.size(); ++b) {
            const Placed& left = labels[a].x <= labels[b].x ? labels[a] : labels[b];
            const Placed& right = &left == &labels[a] ? labels[b] : labels[a];
            const bool apart_x = right.x - left.x >= 40.0 * left.text.size();
            const bool apart_y = std::fabs(labels[a].y - labels[b].y) >= 60;
            EXPECT_TRUE(apart_x || apart_y) << labels[a] << " and " << labels[b];
        }
}

// The student's segments (mode M) are marked over their stretch of the time
// axis, and only those: a bar along the top and an "M" under its middle.
TEST_F(ProfileChart, MarksTheStudentsSegmentsAndOnlyThose) {
    set_table({{{"0", "50", "20"}}, {{"2", "40", "20"}}, {{"0", "30", "20"}}, {{"0", "0", "20"}}});
    // set_table leaves the modes empty, so they are written into the route before the refresh. Row
    // 4 is a stop and still gets its bar, because the bar follows the time and not the distance.
    for (auto [row, mode] : {std::pair{1, "M"}, {2, ""}, {3, "m"}, {4, "M"}}) t().route.segments[static_cast<size_t>(row - 1)].mode = mode;
    ASSERT_FALSE(refresca_grafica(t()));
    const ui::Rgb orange{230, 110, 0};
    std::vector<Seg> bars;
    for (const Seg& s : lines(items()))
        if (s.colour == orange) bars.push_back(s);
    // 80 s over the 5800 units of the axis: 1450 units a segment.
    EXPECT_EQ(bars, (std::vector<Seg>{{100, 1870, 1550, 1870, orange, 5, false}, {4450, 1870, 5900, 1870, orange, 5, false}}));
    std::vector<Placed> marks;
    for (const Placed& p : placed_texts(items()))
        if (p.text == "M") marks.push_back(p);
    ASSERT_EQ(marks.size(), 2U) << "a lower-case m is the automatic driver's";
    EXPECT_EQ(marks[0], (Placed{100 + 725 - 21, 1855, "M", orange}));
    EXPECT_EQ(marks[1], (Placed{4450 + 725 - 21, 1855, "M", orange}));
}

}  // namespace
}  // namespace velorin
