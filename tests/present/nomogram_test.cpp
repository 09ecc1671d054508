/*
 * Checks the nomogram picture: axes, the lever joining the two motor-generator speeds, speed
 * labels and torque arrows. Tests set speeds and torques in t().s and call draw_nomogram, which
 * takes the figures at that moment; the picture itself is made at the next look, which the
 * canvas() helper performs. The arrows() helper turns raw lines back into arrows so that torque
 * cases compare as plain values. Line widths tell the parts apart, and the fixed drawing order
 * lets tests pick items by index. The last test covers closing the window and its return by the
 * next drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/display_windows.h"
#include "app/window_writers.h"
#include "present/nomogram.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

using testing::TrainerFixture;
using ui::Primitive;
using ui::Rgb;

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kGrey{128, 128, 128};

// x and y are the tip, not the foot. The defaulted comparison lets whole vectors of arrows be
// compared, so their order counts too.
struct Arrow {
    Rgb colour;
    double x, y;
    bool up;
    bool operator==(const Arrow&) const = default;
};

struct Nomogram : TrainerFixture {
    void SetUp() override {
        TrainerFixture::SetUp();
        t().text_table = TextTable::built_in();
    }
    // What someone looking at the picture sees.
    const ui::Canvas& canvas() {
        // Looking comes first, so each call brings the picture up to date with the last drawing
        // asked for.
        look();
        return t().graf_nomograma.grafico_epicicloidal.canvas;
    }

    // The arrows drawn, each read back from its three lines of width 3 after
    // checking that they make a well-formed arrow.
    std::vector<Arrow> arrows() {
        // Width 3 is what marks an arrow: the axes are 2 wide and the lever is 1.
        std::vector<Primitive> lines;
        for (const Primitive& p : canvas().items())
            if (p.type == Primitive::Type::Line && p.width == 3) lines.push_back(p);
        EXPECT_EQ(lines.size() % 3, 0u);
        std::vector<Arrow> found;
        // The bound i + 2 keeps a leftover line or two from being read as an arrow; the check
        // above has already reported them.
        for (size_t i = 0; i + 2 < lines.size(); i += 3) {
            const Primitive &shaft = lines[i], &left = lines[i + 1], &right = lines[i + 2];
            const double x = shaft.x2, y = shaft.y2;
            // The scale's y grows upwards, so a shaft starting below its tip points up. With the
            // tip at 500 the shaft then starts at 100 and the barbs at 450.
            const bool up = shaft.y1 < y;
            const double back = up ? -1 : 1;
            EXPECT_EQ(shaft.x1, x);
            EXPECT_EQ(shaft.y1, y + back * 400);
            for (const Primitive* barb : {&left, &right}) {
                EXPECT_EQ(barb->x2, x);
                EXPECT_EQ(barb->y2, y);
                EXPECT_EQ(barb->y1, y + back * 50);
                EXPECT_EQ(barb->colour, shaft.colour);
            }
            EXPECT_EQ(left.x1, x - 50);
            EXPECT_EQ(right.x1, x + 50);
            found.push_back({shaft.colour, x, y, up});
        }
        return found;
    }
};

// ---------------------------------------------------------------------------
// Axes, lever line and speed labels

TEST_F(Nomogram, LeverLineJoinsTheMotorGeneratorsThroughTheEngineSpeed) {
    auto& s = t().s;
    s.mg1_rpm = -3000;
    s.mg2_rpm = 3000;
    s.engine_rpm = 1500;
    draw_nomogram(t());

    // The top edge is 2000 and the bottom -2000, so positive speeds lie above the zero axis.
    EXPECT_EQ(canvas().scale(), (ui::Scale{0, 2000, 5000, -2000}));
    const auto& items = canvas().items();
    // Four axes, the lever, then a point and a text for each of three labels: 4 + 1 + 6. There are
    // no arrows because no torque has been set.
    ASSERT_EQ(items.size(), 11u);
    struct Line {
        double x1, y1, x2, y2;
        Rgb colour;
        int width;
    };
    // Speeds are drawn at a sixth of their rpm, so -3000 and 3000 become -500 and 500 at the
    // lever's ends, on the axes at x 500 and 4500.
    const Line lines[] = {
        {0, 0, 5000, 0, kBlack, 2},          {500, -1600, 500, 2000, kBlue, 2}, {3500, -1600, 3500, 2000, kRed, 2},
        {4500, -1600, 4500, 2000, kGreen, 2}, {500, -500, 4500, 500, kRed, 1},
    };
    for (size_t i = 0; i < 5; ++i) {
        const Primitive& p = items[i];
        const Line& l = lines[i];
        EXPECT_EQ(p.type, Primitive::Type::Line) << i;
        EXPECT_EQ(p.count, 1) << i;
        EXPECT_EQ((std::vector{p.x1, p.y1, p.x2, p.y2}), (std::vector{l.x1, l.y1, l.x2, l.y2})) << i;
        EXPECT_EQ(p.colour, l.colour) << i;
        EXPECT_EQ(p.width, l.width) << i;
    }
    // The engine's speed sits where the lever crosses its axis.
    const Primitive& lever = items[4];
    // Linear interpolation at x 3500: -500 + 1000 * 3000 / 4000 = 250, and 250 * 6 gives back the
    // 1500 rpm.
    const double at_engine = lever.y1 + (lever.y2 - lever.y1) * (3500 - lever.x1) / (lever.x2 - lever.x1);
    EXPECT_DOUBLE_EQ(at_engine * 6, 1500);

    struct Label {
        double x;
        Rgb colour;
        const char* text;
    };
    const Label labels[] = {{200, kBlue, "MG1 -3000"}, {3150, kRed, "Motor 1500"}, {4150, kGreen, "MG2 3000"}};
    for (size_t i = 0; i < 3; ++i) {
        // Points and texts alternate after the five lines, so label i has its point at 5 + 2i and
        // its text right behind it.
        const Primitive& point = items[5 + 2 * i];
        const Primitive& text = items[6 + 2 * i];
        EXPECT_EQ(point.type, Primitive::Type::Point);
        EXPECT_EQ(point.colour, kGrey);
        EXPECT_EQ(point.x1, labels[i].x);
        EXPECT_EQ(point.y1, -1700);
        EXPECT_EQ(text.type, Primitive::Type::Text);
        EXPECT_EQ(text.x1, labels[i].x);
        EXPECT_EQ(text.y1, -1700);
        EXPECT_EQ(text.colour, labels[i].colour);
        EXPECT_TRUE(text.bold);
        EXPECT_EQ(text.text, labels[i].text);
    }
}

TEST_F(Nomogram, StandstillDrawsAFlatLeverZeroSpeedsAndNoArrows) {
    auto& s = t().s;
    s.mg1_rpm = 12600;  // off the picture: drawn all the same
    s.mg2_rpm = 4000;
    s.engine_rpm = 6000;
    s.mg1_torque = 20;
    s.mg2_torque = -20;
    s.engine_torque = 50;
    draw_nomogram(t());
    // 12600 / 6 = 2100, above the picture's top edge of 2000: the lever is not clamped.
    EXPECT_EQ(canvas().items()[4].y1, 2100);
    EXPECT_EQ(arrows().size(), 3u);

    // s refers to the Trainer's own state, so this sets its speeds and torques back to their
    // defaults.
    s = SimulationState{};
    draw_nomogram(t());
    // Four axes and the lever. Had the earlier arrows stayed, there would be nine more lines.
    EXPECT_EQ(canvas().line_count(), 5);
    const Primitive& lever = canvas().items()[4];
    EXPECT_EQ(lever.y1, 0);
    EXPECT_EQ(lever.y2, 0);
    std::vector<std::string> texts;
    for (const Primitive& p : canvas().items())
        if (p.type == Primitive::Type::Text) texts.push_back(p.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"MG1 0", "Motor 0", "MG2 0"}));
}

// ---------------------------------------------------------------------------
// Torque arrows

TEST_F(Nomogram, TorqueArrowsPointBySignAndZeroDrawsNone) {
    struct Case {
        float engine, mg1, mg2;
        std::vector<Arrow> arrows;
    };
    // The sign picks the look: red and up for positive, green and down for negative. Size plays no
    // part, as 0.1 draws the same arrow as 50. Each arrow stands 100 beside its axis, for example
    // 3400 for the engine's 3500. Negative engine torque draws none, unlike that of the
    // motor-generators.
    const Case cases[] = {
        {50, -20.5f, 100, {{kRed, 3400, 500, true}, {kGreen, 600, -500, false}, {kRed, 4400, 500, true}}},
        {0, 30, -40, {{kRed, 600, 500, true}, {kGreen, 4400, -500, false}}},
        {-10, 0, 0, {}},
        {0.1f, 0, 0, {{kRed, 3400, 500, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.engine << " " << c.mg1 << " " << c.mg2);
        t().s.engine_torque = c.engine;
        t().s.mg1_torque = c.mg1;
        t().s.mg2_torque = c.mg2;
        draw_nomogram(t());
        EXPECT_EQ(arrows(), c.arrows);
    }
}

TEST_F(Nomogram, ADrawingShowsTheSpeedsOfTheMomentItWasAskedFor) {
    t().s.mg1_rpm = -3000;
    t().s.mg2_rpm = 3000;
    draw_nomogram(t());
    t().s.mg1_rpm = 0;  // later changes do not leak into a drawing not yet looked at
    t().s.mg2_rpm = 0;
    bool lever_found = false;
    // Searches for the lever by its ends: -3000 / 6 and 3000 / 6, the speeds before they were set
    // to zero.
    for (const ui::Primitive& p : canvas().items())
        lever_found = lever_found || (p.type == ui::Primitive::Type::Line && p.x1 == 500 && p.y1 == -500 && p.y2 == 500);
    EXPECT_TRUE(lever_found);
    // The generation serves as a count of drawings done. The two requests below, with no look
    // between them, must raise it by one.
    const unsigned seen = canvas().generation();
    EXPECT_EQ(canvas().generation(), seen) << "looking again draws nothing new";
    draw_nomogram(t());
    draw_nomogram(t());
    EXPECT_EQ(canvas().generation(), seen + 1);  // only the last of unseen drawings is done
}

// ---------------------------------------------------------------------------
// Closing the window

TEST_F(Nomogram, CloseBoxUnloadsItAndTheNextDrawingCreatesItHidden) {
    t().graf_nomograma.created = true;
    t().graf_nomograma.visible = true;
    // Hidden beforehand, so that the check below shows the unload bringing the main window back.
    t().principal.visible = false;
    Graf_nomograma_Unload(t());
    EXPECT_FALSE(t().graf_nomograma.visible);
    EXPECT_FALSE(t().graf_nomograma.created);
    EXPECT_TRUE(t().principal.visible);

    draw_nomogram(t());
    // Read without a look: asking for the drawing is enough to create the window, and it must not
    // pop up by itself.
    EXPECT_TRUE(t().graf_nomograma.created);
    EXPECT_FALSE(t().graf_nomograma.visible);
}

}  // namespace
}  // namespace velorin
