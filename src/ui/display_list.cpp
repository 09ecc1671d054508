#include "ui/display_list.h"

#include <bit>
#include <utility>

namespace velorin::ui {

namespace {

// Styles are told apart by their bits, so that a -0 or a NaN scale reads
// back as it was drawn.
bool same_bits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool same(const DisplayList::Style& a, const DisplayList::Style& b) {
    return a.type == b.type && a.colour == b.colour && a.width == b.width && a.dotted == b.dotted &&
           a.bold == b.bold && same_bits(a.font_size, b.font_size) && same_bits(a.scale.left, b.scale.left) &&
           same_bits(a.scale.top, b.scale.top) && same_bits(a.scale.right, b.scale.right) &&
           same_bits(a.scale.bottom, b.scale.bottom);
}

}  // namespace

const DisplayList::Extra DisplayList::kNoExtra;

Primitive DisplayList::operator[](size_t index) const {
    const Entry& e = entries_[index];
    const Style& s = styles_[e.style];
    Primitive p;
    p.type = s.type;
    p.x1 = e.x1, p.y1 = e.y1, p.x2 = e.x2, p.y2 = e.y2;
    p.colour = s.colour;
    p.width = s.width;
    p.dotted = s.dotted;
    p.font_size = s.font_size;
    p.bold = s.bold;
    p.scale = s.scale;
    if (e.extra != kPlain) {
        const Extra& x = extras_[e.extra];
        p.count = x.count;
        p.step_x = x.step_x, p.step_y = x.step_y;
        p.text = x.text;
    }
    return p;
}

void DisplayList::push_back(Primitive p) {
    Entry e{p.x1, p.y1, p.x2, p.y2,
            style_index({p.type, p.colour, p.width, p.dotted, p.bold, p.font_size, p.scale}), kPlain};
    if (p.count != kNoExtra.count || !same_bits(p.step_x, kNoExtra.step_x) || !same_bits(p.step_y, kNoExtra.step_y) ||
        !p.text.empty()) {
        e.extra = static_cast<uint32_t>(extras_.size());
        extras_.push_back({p.count, p.step_x, p.step_y, std::move(p.text)});
    }
    entries_.push_back(e);
}

void DisplayList::append(const DisplayList& other) {
    const size_t n = other.size();  // the same list appended to itself is doubled once
    for (size_t i = 0; i < n; ++i) push_back(other[i]);
}

void DisplayList::clear() {
    entries_.clear();
    styles_.clear();
    extras_.clear();
    last_style_ = 0;
}

// A drawing mostly repeats the style it used last or goes on to the one it
// used after it (the test graph draws its fifteen curves in turn), so the
// search starts there and goes round.
uint32_t DisplayList::style_index(const Style& style) {
    const size_t n = styles_.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (last_style_ + k) % n;
        if (same(styles_[i], style)) {
            last_style_ = i;
            return static_cast<uint32_t>(i);
        }
    }
    styles_.push_back(style);
    last_style_ = n;
    return static_cast<uint32_t>(n);
}

}  // namespace velorin::ui
