#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace velorin::ui {
namespace {

// Every field of a primitive as bits, so that -0 and NaN are told apart as
// the view trace tells them apart.
std::vector<uint64_t> bits(const Primitive& p) {
    std::vector<uint64_t> out{static_cast<uint64_t>(p.type), static_cast<uint64_t>(p.count), p.colour.r, p.colour.g,
                              p.colour.b, static_cast<uint64_t>(p.width), p.dotted, p.bold};
    for (double v : {p.x1, p.y1, p.x2, p.y2, p.step_x, p.step_y, p.font_size, p.scale.left, p.scale.top, p.scale.right,
                     p.scale.bottom})
        out.push_back(std::bit_cast<uint64_t>(v));
    for (char c : p.text) out.push_back(static_cast<unsigned char>(c));
    return out;
}

TEST(DisplayList, EveryPrimitiveReadsBackToTheBit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Primitive> drawn;
    auto add = [&](Primitive p) { drawn.push_back(std::move(p)); };
    Primitive line;
    line.x1 = 0.1, line.y1 = 1.0 / 3, line.x2 = 1e300, line.y2 = -0.0;
    line.colour = {255, 0, 0};
    add(line);
    Primitive bars = line;  // a run of a thousand bar lines
    bars.count = 1000, bars.step_x = 0.3, bars.step_y = -0.0;
    add(bars);
    Primitive one_of_a_run = line;  // a run of one keeps its steps
    one_of_a_run.step_x = 5;
    add(one_of_a_run);
    Primitive signed_zero = line;  // a scale of -0 is not the scale of +0
    signed_zero.scale.left = -0.0;
    add(signed_zero);
    Primitive no_scale = line;
    no_scale.scale = {nan, nan, 1, 1};
    add(no_scale);
    add(no_scale);
    Primitive wide = line;
    wide.width = 3, wide.dotted = true;
    add(wide);
    Primitive point;
    point.type = Primitive::Type::Point, point.x1 = 50, point.y1 = 90, point.width = 2;
    add(point);
    Primitive text;
    text.type = Primitive::Type::Text, text.x1 = 200, text.y1 = 1850, text.font_size = 9.75, text.bold = true;
    text.text = "Duración del ensayo (seg)16380,5";  // beyond any short-string buffer
    add(text);
    Primitive empty_text = text;
    empty_text.text.clear();
    add(empty_text);

    DisplayList list;
    for (const Primitive& p : drawn) list.push_back(p);
    ASSERT_EQ(list.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(bits(list[i]), bits(drawn[i])) << i;
    size_t i = 0;
    for (const Primitive& p : list) EXPECT_EQ(bits(p), bits(drawn[i++])) << i;

    list.append(list);  // printed with what lies over it: the list once more
    ASSERT_EQ(list.size(), 2 * drawn.size());
    for (size_t k = 0; k < drawn.size(); ++k) EXPECT_EQ(bits(list[drawn.size() + k]), bits(drawn[k])) << k;
}

// The test graph draws fifteen curves in turn; their lines share fifteen
// styles however long the test, and a clear forgets them.
TEST(DisplayList, LinesDrawnAlikeShareOneStyle) {
    Canvas canvas;
    canvas.set_scale(0, 2000, 5500, 0);
    for (int tick = 0; tick < 1000; ++tick)
        for (uint8_t curve = 0; curve < 15; ++curve) canvas.line(tick, curve, tick + 1, curve * 2.0, {curve, 0, 0});
    EXPECT_EQ(canvas.items().size(), 15000u);
    EXPECT_EQ(canvas.items().styles().size(), 15u);
    EXPECT_EQ(canvas.items()[14999].colour, (Rgb{14, 0, 0}));
    EXPECT_EQ(canvas.line_count(), 15000);
    canvas.clear();
    EXPECT_TRUE(canvas.items().empty());
    EXPECT_TRUE(canvas.items().styles().empty());
}

}  // namespace
}  // namespace velorin::ui
