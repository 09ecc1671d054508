#pragma once
// What a canvas has drawn: its primitives, in the order they were drawn.
// The largest test's graph holds almost half a million lines, so the list
// keeps each primitive as its two points and the index of its style (kind,
// colour, pen, font, scale), shared by all that were drawn alike; the few
// runs and texts keep their count, steps and text apart. A primitive reads
// back exactly as it was drawn, to the bit.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace velorin::ui {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Scale {
    double left = 0, top = 0, right = 1, bottom = 1;  // user coordinates of the edges
    bool operator==(const Scale&) const = default;
};

struct Primitive {
    enum class Type { Line, Point, Text };
    Type type = Type::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A line repeated `count` times, each copy shifted by (step_x, step_y):
    // the bar gauges draw hundreds of parallel lines every scan.
    int count = 1;
    double step_x = 0, step_y = 0;
    Rgb colour;
    int width = 1;  // pixels
    bool dotted = false;
    double font_size = 8;
    bool bold = false;
    std::string text;
    Scale scale;  // the scale in force when it was drawn
    bool operator==(const Primitive&) const = default;
};

class DisplayList {
public:
    // All of a primitive but its points, its run and its text.
    struct Style {
        Primitive::Type type = Primitive::Type::Line;
        Rgb colour;
        int width = 1;
        bool dotted = false;
        bool bold = false;
        double font_size = 8;
        Scale scale;
    };
    static constexpr uint32_t kPlain = UINT32_MAX;  // an entry without a run or a text
    struct Entry {
        double x1, y1, x2, y2;
        uint32_t style;  // index into styles()
        uint32_t extra;  // index of its run and text, or kPlain
    };
    struct Extra {
        int count = 1;
        double step_x = 0, step_y = 0;
        std::string text;
    };

    // Reads the primitives back as values.
    class const_iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag;  // it yields values, not references
        using value_type = Primitive;
        using difference_type = std::ptrdiff_t;
        using reference = Primitive;
        struct pointer {
            Primitive value;
            const Primitive* operator->() const { return &value; }
        };

        const_iterator() = default;
        const_iterator(const DisplayList* list, size_t index) : list_(list), index_(index) {}
        Primitive operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return {**this}; }
        Primitive operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) {
            const const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            const const_iterator before = *this;
            --*this;
            return before;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        std::strong_ordering operator<=>(const const_iterator& other) const { return index_ <=> other.index_; }

    private:
        const DisplayList* list_ = nullptr;
        size_t index_ = 0;
    };

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Primitive operator[](size_t index) const;
    Primitive back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(Primitive p);
    void append(const DisplayList& other);
    void clear();
    void reserve_more(size_t count) { entries_.reserve(entries_.size() + count); }

    // The stored form, for a painter that walks the whole list.
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Style>& styles() const { return styles_; }
    const Extra& extra(const Entry& e) const { return e.extra == kPlain ? kNoExtra : extras_[e.extra]; }

private:
    static const Extra kNoExtra;
    uint32_t style_index(const Style& style);

    std::vector<Entry> entries_;
    std::vector<Style> styles_;
    std::vector<Extra> extras_;
    size_t last_style_ = 0;  // where the search for the next style starts
};

}  // namespace velorin::ui
