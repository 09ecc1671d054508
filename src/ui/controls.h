#pragma once
// The building blocks of the window models: plain data that the logic writes
// and the Qt layer renders. Positions and sizes are layout units (1/1440 inch).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/canvas.h"

namespace velorin::ui {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width == 0 && height == 0; }
};

enum class Kind { Button, Label, Image, TextBox, CheckBox, VSlider, HScrollBar, Grid, Picture, Line, Shape };

struct Font {
    double size = 8.25;
    bool bold = false, italic = false, underline = false;
};

class WindowModel;

// What a screen reader says of a control that has no caption of its own (a
// picture, an icon, a click area, a slider) or of a window drawn as one
// picture: what it is and what it shows now, in the class's language.
struct Reading {
    std::string name, value;
};

// A control registers itself with its window, so a window can be searched by
// control name without a second list of names.
struct Control {
    Control(WindowModel& owner, std::string name, Kind kind, Rect rect = {});
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    std::string name;
    Kind kind;
    Rect rect;              // relative to `parent` when the control sits inside a picture
    std::string parent;     // name of the containing picture, if any
    bool visible = true;
    bool enabled = true;
    std::string caption;  // caption, label text or text-box text
    Rgb fore{0, 0, 0};
    Rgb back{236, 233, 216};
    bool transparent = true;  // labels and images draw on their parent's background
    Font font;
    int align = 0;  // 0 left, 1 right, 2 centre
    Reading reading;  // empty: the caption, or the label beside it, names the control

    // A caption that shows one number: the figure it is to show, kept until
    // someone looks, and the figure it was last built from, so an unchanged
    // one is not formatted again (present/number_caption.h).
    struct NumberFigure {
        uint64_t value_bits = 0;
        const char* pattern = nullptr;  // a string literal; nothing before the first figure
        const char* suffix = nullptr;
        char separator = 0;
        bool operator==(const NumberFigure&) const = default;
    };
    struct NumberCaption {
        NumberFigure shown;
        bool pending = false;  // `shown` is not built yet
        NumberFigure built;
        std::string built_caption;  // to notice a caption written elsewhere since
    } number;
};

struct Button : Control {
    Button(WindowModel& w, std::string n, Rect r = {}) : Control(w, std::move(n), Kind::Button, r) {
        transparent = false;
    }
    int style = 0;  // the recording buttons' look: 1 paused, 2 recording
};

struct Label : Control {
    Label(WindowModel& w, std::string n, Rect r = {}) : Control(w, std::move(n), Kind::Label, r) {}
    bool border = false;
    // On screen, a label given this place (around its own) stands there and
    // wraps a caption too long for one line; an empty one keeps one line.
    Rect wrap_place;
};

struct Image : Control {
    Image(WindowModel& w, std::string n, Rect r = {}) : Control(w, std::move(n), Kind::Image, r) {}
    std::string artwork;  // key of the picture drawn for this image
};

struct TextBox : Control {
    TextBox(WindowModel& w, std::string n, Rect r = {}) : Control(w, std::move(n), Kind::TextBox, r) {
        back = {255, 255, 255};
        transparent = false;
    }
    bool read_only = false;
};

struct CheckBox : Control {
    CheckBox(WindowModel& w, std::string n, Rect r = {}) : Control(w, std::move(n), Kind::CheckBox, r) {}
    bool checked = false;
};

// Vertical sliders and horizontal scroll bars: `value` always lies in
// [min(first, last), max(first, last)]; `first` is the top or left end.
struct Range : Control {
    Range(WindowModel& w, std::string n, Kind k, int first_end, int last_end, Rect r = {})
        : Control(w, std::move(n), k, r), first(first_end), last(last_end) {}
    int first, last;
    int value = 0;
    int lowest() const { return first < last ? first : last; }
    int highest() const { return first < last ? last : first; }
};

struct Grid : Control {
    Grid(WindowModel& w, std::string n, Rect r = {}) : Control(w, std::move(n), Kind::Grid, r) {
        back = {255, 255, 255};
        transparent = false;
        cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols));
        written_ = {0, cells_.size()};
        col_widths.resize(static_cast<size_t>(cols), 0);
    }
    int rows = 2, cols = 2;  // changed through resize()
    int fixed_rows = 1, fixed_cols = 1;
    int row = 1, col = 1;  // the selected cell
    int title_row = 0;     // the row whose cells name the columns
    bool resizable_columns = false;
    std::vector<int> col_widths;  // layout units; empty means the default width

    void resize(int new_rows, int new_cols);  // keeps the cells that still fit
    std::string& cell(int r, int c) {
        const size_t i = index(r, c);
        written_.first = std::min(written_.first, i);
        written_.end = std::max(written_.end, i + 1);
        return cells_[i];
    }
    const std::string& cell(int r, int c) const { return cells_[index(r, c)]; }
    const std::vector<std::string>& cells() const { return cells_; }  // rows x cols, row-major
    size_t index(int r, int c) const {  // of cell (r, c) in cells()
        return static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
    }
    bool has_cell(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
    // A column of width 0 is not shown.
    bool column_hidden(int c) const {
        return c >= 0 && static_cast<size_t>(c) < col_widths.size() && col_widths[static_cast<size_t>(c)] == 0;
    }
    void clear_cells();

    // The cells that may have changed since the last call: every cell handed
    // out for writing lies in [first, end) of cells(). A view that follows
    // the grid (the view trace) compares these alone with what it showed,
    // so that a test's table of thousands of rows costs it one row a sample.
    struct Span {
        size_t first = SIZE_MAX, end = 0;  // empty
    };
    Span take_written() { return std::exchange(written_, Span{}); }

private:
    std::vector<std::string> cells_;
    Span written_;
};

struct Picture : Control {
    Picture(WindowModel& w, std::string n, Rect r = {}) : Control(w, std::move(n), Kind::Picture, r) {
        transparent = false;
    }
    Canvas canvas;
    // Drawn over the canvas and cleared apart from it (a comparison over a
    // graph that goes on recording).
    Canvas overlay;
    std::string artwork;  // background picture, if any
};

struct Line : Control {
    Line(WindowModel& w, std::string n, int x1_, int y1_, int x2_, int y2_, int width_, Rgb colour_)
        : Control(w, std::move(n), Kind::Line), x1(x1_), y1(y1_), x2(x2_), y2(y2_), width(width_),
          colour(colour_) {}
    int x1, y1, x2, y2;
    int width;
    Rgb colour;
};

struct Shape : Control {
    enum class Form { Rectangle, RoundedRectangle, Circle };
    Shape(WindowModel& w, std::string n, Form f, Rect r = {}) : Control(w, std::move(n), Kind::Shape, r), form(f) {}
    Form form;
    Rgb border{0, 0, 0};
    int border_width = 1;
    bool filled = false;
    Rgb fill{0, 0, 0};
};

// A control array keeps its system index: Cambio_indicador(0)..(5).
template <typename T, size_t N>
struct ControlArray {
    template <typename... Args>
    ControlArray(WindowModel& w, std::string_view base, const Args&... args)
        : items_(make(w, base, std::make_index_sequence<N>{}, args...)) {}
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    static constexpr size_t size() { return N; }

private:
    // Each control is built in its place in the array (a control registers
    // its own address), and the array lies inside its window, beside the
    // other controls the step writes every turn.
    template <size_t... I, typename... Args>
    static std::array<T, N> make(WindowModel& w, std::string_view base, std::index_sequence<I...>,
                                 const Args&... args) {
        return {{T(w, std::string(base) + "(" + std::to_string(I) + ")", args...)...}};
    }

    std::array<T, N> items_;
};

// A window timer. The clock that drives it watches `epoch()`: every start of
// a stopped timer and every change of interval restarts its count. Every
// start, stop and change of interval also counts in `changes`, which the
// timers of a window share, so that the clock sees in one look that none of
// them changed.
class Timer {
public:
    Timer(unsigned& changes, std::string n, int interval)
        : name(std::move(n)), interval_ms_(interval), changes_(changes) {}
    std::string name;

    bool enabled() const { return enabled_; }
    int interval_ms() const { return interval_ms_; }
    unsigned epoch() const { return epoch_; }
    void start() {
        if (!enabled_) {
            enabled_ = true;
            ++epoch_;
            ++changes_;
        }
    }
    void stop() {
        if (enabled_) {
            enabled_ = false;
            ++changes_;
        }
    }
    void set_enabled(bool on) { on ? start() : stop(); }
    void set_interval(int ms) {
        if (ms != interval_ms_) {
            interval_ms_ = ms;
            ++epoch_;
            ++changes_;
        }
    }

private:
    int interval_ms_;
    bool enabled_ = false;
    unsigned epoch_ = 0;
    unsigned& changes_;
};

class WindowModel {
public:
    WindowModel(std::string name, int width, int height);
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;
    virtual ~WindowModel() = default;

    std::string name;
    std::string caption;
    int width, height;  // client area, layout units
    Rgb back{236, 233, 216};
    bool visible = false;
    bool created = false;  // windows are created hidden on their first use
    bool close_box = true;  // the title bar offers a close button
    std::string tag;       // the window's text mark (Tag)
    Reading reading;       // of the whole window: the dashboard, the synoptic

    Control* find(std::string_view control_name) const;
    const std::vector<Control*>& controls() const { return controls_; }

private:
    friend struct Control;
    std::vector<Control*> controls_;
};

}  // namespace velorin::ui
