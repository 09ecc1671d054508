#pragma once
// The view trace of velorin-sim: what the windows show and what the device
// was told, one block after every scan, step, clock tick, sampling tick and
// scenario event (the rows of the CSV trace), plus one for the start-up.
//
// A block holds only what changed since the block before: the windows shown
// or hidden, the state of every control of the shown windows, each shown
// canvas's display list as its length and a hash, the cells of the shown
// grids, then the device calls made meanwhile, in order. Replaying the
// blocks from the first gives the whole visible state at every row.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velorin {

class Trainer;
class ScriptedDevice;
namespace ui {
class Canvas;
class WindowModel;
struct Control;
struct Grid;
}  // namespace ui

class ViewTrace {
public:
    explicit ViewTrace(std::ostream& out) : out_(out) {}

    // Builds the captions still pending, writes the block of one row and
    // empties the device's call log.
    void write_block(int64_t t_ms, std::string_view handler, Trainer& t, ScriptedDevice& device);

private:
    // What a control shows, compared field by field so that the text of a
    // line is only built when something changed.
    struct ControlState {
        bool visible = false, enabled = false, bold = false;
        int left = 0, top = 0, width = 0, height = 0;
        uint32_t fore = 0, back = 0;
        double font_size = 0;
        std::string artwork;
        std::array<int, 6> extra{};  // the kind's own state
        bool operator==(const ControlState&) const = default;
    };
    struct CanvasSeen {
        unsigned generation = 0;
        size_t hashed = 0;  // display-list entries folded into `hash`
        uint64_t hash = 0;
        std::string written;  // the last line written for it
    };
    struct GridSeen {
        int rows = 0, cols = 0;
        std::vector<std::string> cells;
    };

    void write_control(const std::string& window, const ui::Control& control);
    void write_canvas(const std::string& name, const ui::Canvas& canvas);
    void write_cells(const std::string& name, ui::Grid& grid);
    bool traced(const Trainer& t, const ui::WindowModel& w, const ui::Control* c);

    std::ostream& out_;
    bool exercises_seen_ = false;
    std::string block_;
    std::unordered_map<const ui::WindowModel*, std::string> windows_;
    struct ControlSeen {
        ControlState state;
        std::string caption;
    };
    std::unordered_map<const ui::Control*, ControlSeen> controls_;
    std::unordered_map<const ui::Canvas*, CanvasSeen> canvases_;
    std::unordered_map<const ui::Grid*, GridSeen> grids_;
};

}  // namespace velorin
