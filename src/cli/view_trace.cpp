/*
 * Compares what the windows show with a remembered copy and writes the differences as text lines.
 * write_block walks the windows, then the controls of the visible ones; pictures also go through
 * write_canvas and grids through write_cells, and the device's calls come last. All of them append
 * to one block, which goes to the stream at the end. The remembered copies are keyed by the
 * address of the window, control, canvas or grid, so those objects must stay where they are for as
 * long as the trace is used.
 */
#include "cli/view_trace.h"

#include <bit>
#include <algorithm>
#include <charconv>

#include "app/trainer.h"
#include "app/window_writers.h"
#include "panel/scripted_device.h"
#include "session/trace.h"
#include "texts/number_format.h"
#include "texts/round_trip_text.h"

namespace velorin {

namespace {

// FNV-1a, 64 bits: stable across runs and platforms, so a baseline holds.
constexpr uint64_t kHashStart = 14695981039346656037ULL;
// Takes the hash so far and returns it carried on, so pieces folded one after another give the
// same result as their bytes folded in one go.
uint64_t fold(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    return hash;
}
uint64_t fold(uint64_t hash, double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    return fold(hash, &bits, sizeof bits);
}
// With this overload beside the one for double, a plain int argument would be ambiguous, which is
// why callers convert to int64_t first.
uint64_t fold(uint64_t hash, int64_t v) { return fold(hash, &v, sizeof v); }

// The order of the fields is part of the hash, so adding or moving one changes the hashes of
// existing traces. The text's length goes in ahead of its bytes, so that the end of one entry's
// text can't be mistaken for the start of the next entry.
uint64_t fold(uint64_t hash, const ui::Primitive& p) {
    hash = fold(hash, static_cast<int64_t>(p.type));
    for (double v : {p.x1, p.y1, p.x2, p.y2, p.step_x, p.step_y, p.font_size, p.scale.left, p.scale.top,
                     p.scale.right, p.scale.bottom})
        hash = fold(hash, v);
    for (int64_t v : {int64_t{p.count}, int64_t{p.colour.r}, int64_t{p.colour.g}, int64_t{p.colour.b},
                      int64_t{p.width}, int64_t{p.dotted}, int64_t{p.bold}, static_cast<int64_t>(p.text.size())})
        hash = fold(hash, v);
    return fold(hash, p.text.data(), p.text.size());
}

// to_chars writes neither leading zeros nor a terminator, so the digits are cut at its end pointer
// and padded to 16: the value 31 becomes fourteen zeros and 1f. Sixteen digits hold any 64-bit
// value, so the conversion can't run out of room.
std::string hex(uint64_t v) {
    char buffer[17] = {};
    auto [end, ec] = std::to_chars(buffer, buffer + 16, v, 16);
    return std::string(16 - static_cast<size_t>(end - buffer), '0') + std::string(buffer, end);
}

// Red is in the highest of the three bytes: 255, 128, 0 packs to 0xff8000, and rgb() turns that
// back into "255,128,0". The result stays within 24 bits, so it survives being kept as an int in a
// control's extra state.
uint32_t packed(const ui::Rgb& c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

std::string rgb(uint32_t c) {
    return std::to_string(c >> 16) + "," + std::to_string((c >> 8) & 0xff) + "," + std::to_string(c & 0xff);
}

std::string joined(const int* values, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

std::string call_line(const ScriptedDevice::Call& call) {
    using Op = ScriptedDevice::Call::Op;
    switch (call.op) {
        case Op::SampleInputs: return "D\tsample";
        case Op::ReadAnalogInput: return "D\tread\t" + std::to_string(call.channel);
        case Op::WriteAnalogOutputs: return "D\tanalog\t" + round_trip_text(call.ao0) + "\t" + round_trip_text(call.ao1);
        case Op::WriteDigitalLine: return "D\tline\t" + std::to_string(call.channel) + "\t" + (call.on ? "1" : "0");
        case Op::ErrorText: return "D\terror_text\t" + std::to_string(call.channel);
    }
    return "D\t?";
}

}  // namespace

// Gathers the state first and compares it, then builds the text if something differs. A changed
// control is written out whole, not just the changed field. The casts rely on the kind matching
// the control's real type.
void ViewTrace::write_control(const std::string& window, const ui::Control& c) {
    using ui::Kind;
    ControlState now;
    now.visible = c.visible, now.enabled = c.enabled, now.bold = c.font.bold;
    now.left = c.rect.left, now.top = c.rect.top, now.width = c.rect.width, now.height = c.rect.height;
    now.fore = packed(c.fore), now.back = packed(c.back);
    now.font_size = c.font.size;
    // The meaning of the six numbers depends on the kind, and the second switch below must read
    // them as the first one stored them. Unused places stay 0, so comparing the whole array is
    // sound.
    auto& x = now.extra;
    switch (c.kind) {
        case Kind::Button: x[0] = static_cast<const ui::Button&>(c).style; break;
        case Kind::Image: now.artwork = static_cast<const ui::Image&>(c).artwork; break;
        case Kind::Picture: now.artwork = static_cast<const ui::Picture&>(c).artwork; break;
        case Kind::CheckBox: x[0] = static_cast<const ui::CheckBox&>(c).checked; break;
        case Kind::VSlider:
        case Kind::HScrollBar: x[0] = static_cast<const ui::Range&>(c).value; break;
        case Kind::Line: {
            const auto& l = static_cast<const ui::Line&>(c);
            x = {l.x1, l.y1, l.x2, l.y2, l.width, static_cast<int>(packed(l.colour))};
            break;
        }
        case Kind::Shape: {
            const auto& h = static_cast<const ui::Shape&>(c);
            x = {static_cast<int>(packed(h.border)), h.border_width, h.filled, static_cast<int>(packed(h.fill)), 0, 0};
            break;
        }
        case Kind::Grid: {
            const auto& g = static_cast<const ui::Grid&>(c);
            x = {g.rows, g.cols, g.row, g.col, 0, 0};
            break;
        }
        case Kind::Label:
        case Kind::TextBox: break;
    }
    // A control met for the first time is compared with a default state: hidden, disabled, of size
    // zero and without caption. It gets its first line once it differs from that.
    ControlSeen& written = controls_[&c];
    // The caption is kept apart from the state so that it can be compared in place, without
    // copying it for an unchanged control.
    if (c.caption == written.caption && now == written.state) return;

    block_ += "C\t" + window + "." + c.name + "\tv=" + (now.visible ? "1" : "0") + "\te=" + (now.enabled ? "1" : "0") +
              "\tat=" + std::to_string(now.left) + "," + std::to_string(now.top) + "," + std::to_string(now.width) +
              "," + std::to_string(now.height) + "\tfore=" + rgb(now.fore) + "\tback=" + rgb(now.back) +
              "\tfont=" + round_trip_text(now.font_size) + (now.bold ? "b" : "") +
              "\tcaption=" + escaped_field(c.caption);
    switch (c.kind) {
        case Kind::Button: block_ += "\tstyle=" + std::to_string(x[0]); break;
        case Kind::Image:
        case Kind::Picture: block_ += "\tart=" + now.artwork; break;
        case Kind::CheckBox: block_ += "\tchecked=" + std::to_string(x[0]); break;
        case Kind::VSlider:
        case Kind::HScrollBar: block_ += "\tvalue=" + std::to_string(x[0]); break;
        case Kind::Line:
            block_ += "\tline=" + joined(x.data(), 4) + "\twidth=" + std::to_string(x[4]) +
                      "\tcolour=" + rgb(static_cast<uint32_t>(x[5]));
            break;
        case Kind::Shape:
            block_ += "\tborder=" + rgb(static_cast<uint32_t>(x[0])) + "/" + std::to_string(x[1]) +
                      "\tfill=" + (x[2] ? rgb(static_cast<uint32_t>(x[3])) : std::string("none"));
            break;
        case Kind::Grid:
            block_ += "\tsize=" + std::to_string(x[0]) + "x" + std::to_string(x[1]) +
                      "\tselected=" + std::to_string(x[2]) + "," + std::to_string(x[3]);
            break;
        case Kind::Label:
        case Kind::TextBox: break;
    }
    block_ += '\n';
    // The state is moved away last, because the text above still reads its artwork and, through x,
    // its extra numbers.
    written.state = std::move(now);
    written.caption = c.caption;
}

// Entries are only ever appended to a display list until it is cleared, so
// the hash goes on from where the previous block left it.
void ViewTrace::write_canvas(const std::string& name, const ui::Canvas& canvas) {
    const auto& items = canvas.items();
    auto [entry, first_look] = canvases_.try_emplace(&canvas);
    CanvasSeen& seen = entry->second;
    // Three cases start the hash again from the first entry: a canvas not met before, a changed
    // generation, and a list shorter than the part already hashed. Otherwise only the new entries
    // are folded in: with 10 hashed and 12 present, those at index 10 and 11.
    if (first_look || seen.generation != canvas.generation() || seen.hashed > items.size()) {
        seen.generation = canvas.generation();
        seen.hashed = 0;
        seen.hash = kHashStart;
    }
    for (; seen.hashed < items.size(); ++seen.hashed) seen.hash = fold(seen.hash, items[seen.hashed]);
    std::string line = "P\t" + name + "\tcount=" + std::to_string(items.size()) + "\thash=" + hex(seen.hash);
    if (line == seen.written) return;
    block_ += line;
    block_ += '\n';
    seen.written = std::move(line);
}

// Only the cells the grid handed out for writing since the last look can
// differ from what was written; a new shape is compared whole.
void ViewTrace::write_cells(const std::string& name, ui::Grid& grid) {
    GridSeen& seen = grids_[&grid];
    // Taken before the shapes are compared, so the range is collected on both paths below.
    const ui::Grid::Span written = grid.take_written();
    auto write_cell = [&](size_t i, const std::string& now) {
        // Cells lie row after row: with 5 columns, index 13 is row 2, column 3.
        const int r = static_cast<int>(i / static_cast<size_t>(grid.cols));
        const int c = static_cast<int>(i % static_cast<size_t>(grid.cols));
        block_ += "G\t" + name + "\t" + std::to_string(r) + "," + std::to_string(c) + "\t" + escaped_field(now) + "\n";
    };
    const std::vector<std::string>& cells = grid.cells();
    // With the shape unchanged, an index means the same cell in both lists, so the remembered text
    // can be compared and updated in place.
    if (seen.rows == grid.rows && seen.cols == grid.cols) {
        for (size_t i = written.first; i < std::min(written.end, cells.size()); ++i)
            if (cells[i] != seen.cells[i]) {
                write_cell(i, cells[i]);
                seen.cells[i] = cells[i];
            }
        return;
    }
    static const std::string kEmpty;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            // The old text is looked up with the old column count: after growing from 2x3 to 3x4,
            // cell 1,2 is compared with old index 1*3+2 = 5. A cell outside the old shape counts
            // as empty before, so it gets a line only if it holds text. Cells that disappeared get
            // none; the grid's new size is in its control line.
            const bool seen_before = r < seen.rows && c < seen.cols;
            const std::string& before =
                seen_before ? seen.cells[static_cast<size_t>(r) * static_cast<size_t>(seen.cols) + static_cast<size_t>(c)]
                            : kEmpty;
            const size_t i = grid.index(r, c);
            if (cells[i] != before) write_cell(i, cells[i]);
        }
    seen.rows = grid.rows;
    seen.cols = grid.cols;
    seen.cells = cells;
}

// A run that never opens the guided exercises gives the view trace such a
// run has always given: their windows and the main window's button that
// opens them join it once one of their windows has been shown.
bool ViewTrace::traced(const Trainer& t, const ui::WindowModel& w, const ui::Control* c) {
    // Once set, the flag stays set, so closing the exercise windows again doesn't take them out of
    // the trace. A null control asks about the window itself.
    exercises_seen_ = exercises_seen_ || t.ejercicio.visible || t.resultados_ejercicios.visible;
    if (exercises_seen_) return true;
    if (c) return c != &t.principal.Ejercicios;
    return &w != &t.ejercicio && &w != &t.resultados_ejercicios;
}

void ViewTrace::write_block(int64_t t_ms, std::string_view handler, Trainer& t, ScriptedDevice& device) {
    // Comes first, so that the captions compared below are up to date.
    write_pending_displays(t);
    block_ = std::to_string(t_ms);
    block_ += ' ';
    block_ += handler;
    block_ += '\n';
    for (ui::WindowModel* w : t.windows()) {
        if (!traced(t, *w, nullptr)) continue;
        // The line is made for hidden windows too, so that hiding one is recorded. Their controls
        // are skipped but stay remembered, and on showing the window again just the differences
        // are written.
        std::string window_line = "W\t" + w->name + "\tv=" + (w->visible ? "1" : "0") + "\tcaption=" + escaped_field(w->caption);
        std::string& written = windows_[w];
        if (window_line != written) {
            block_ += window_line;
            block_ += '\n';
            written = std::move(window_line);
        }
        if (!w->visible) continue;
        for (ui::Control* c : w->controls()) {
            if (!traced(t, *w, c)) continue;
            write_control(w->name, *c);
            if (c->kind == ui::Kind::Picture)
                write_canvas(w->name + "." + c->name, static_cast<const ui::Picture*>(c)->canvas);
            else if (c->kind == ui::Kind::Grid)
                write_cells(w->name + "." + c->name, *static_cast<ui::Grid*>(c));
        }
    }
    for (const ScriptedDevice::Call& call : device.calls) {
        block_ += call_line(call);
        block_ += '\n';
    }
    // Emptied once written, so that the next block doesn't repeat these calls.
    device.calls.clear();
    out_ << block_;
}

}  // namespace velorin
