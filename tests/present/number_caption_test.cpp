#include <gtest/gtest.h>

#include "present/number_caption.h"

namespace velorin {
namespace {

struct Window : ui::WindowModel {
    Window() : ui::WindowModel("W", 100, 100) {}
    ui::Label label{*this, "L"};
};

// The caption is built when someone looks, and skipped only when nothing it
// depends on changed: a new value, separator, pattern or suffix, or a
// caption written elsewhere meanwhile, must all show.
TEST(NumberCaption, IsBuiltAgainWheneverWhatItShowsChanged) {
    Window w;
    ui::Label& l = w.label;
    set_number_caption(l, 12.25, "##0.0", ',', "V.");
    EXPECT_EQ(l.caption, "") << "nobody has looked yet";
    build_number_captions(w);
    EXPECT_EQ(l.caption, "12,3V.");
    set_number_caption(l, 12.25, "##0.0", ',', "V.");
    build_number_captions(w);
    EXPECT_EQ(l.caption, "12,3V.");
    set_number_caption(l, 12.25, "##0.0", '.', "V.");
    build_number_captions(w);
    EXPECT_EQ(l.caption, "12.3V.");
    set_number_caption(l, 12.25, "##0.00", '.', "V.");
    build_number_captions(w);
    EXPECT_EQ(l.caption, "12.25V.");
    set_number_caption(l, 12.25, "##0.00", '.', "A.");
    build_number_captions(w);
    EXPECT_EQ(l.caption, "12.25A.");
    set_number_caption(l, -3, "##0.00", '.', "A.");
    build_number_captions(w);
    EXPECT_EQ(l.caption, "-3.00A.");
    l.caption = "elsewhere";
    set_number_caption(l, -3, "##0.00", '.', "A.");
    build_number_captions(w);
    EXPECT_EQ(l.caption, "-3.00A.");
    set_general_caption(l, -3.0f, '.');
    build_number_captions(w);
    EXPECT_EQ(l.caption, "-3");
    set_general_caption(l, 0.5f, ',');
    build_number_captions(w);
    EXPECT_EQ(l.caption, "0,5");
    set_number_caption(l, 0.5, "##0.0", ',');
    build_number_captions(w);
    EXPECT_EQ(l.caption, "0,5");
}

}  // namespace
}  // namespace velorin
