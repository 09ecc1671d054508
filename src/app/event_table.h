#pragma once
// The event table: which procedure runs for an event of a window, a control
// or a timer. Names are the system's own: "Principal.Finalizar".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/desktop.h"

namespace velorin {

class Trainer;

// The codes of the arrow keys that a picture's key handler takes; a grid's
// key handler takes typed characters instead.
inline constexpr int kKeyLeft = 37, kKeyRight = 39;

struct ControlHandlers {
    std::function<void(Trainer&)> click{};
    std::function<void(Trainer&, int value)> scroll{};
    std::function<void(Trainer&)> change{};  // a text box's text changed
    std::function<void(Trainer&, int code)> key{};
    std::function<void(Trainer&, double x, double y)> mouse_down{};
};

struct WindowHandlers {
    void (*load)(Trainer&) = nullptr;    // first use of the window
    void (*unload)(Trainer&) = nullptr;  // close box or the system closing it
};

using TimerHandler = void (*)(Trainer&);

// What a subsystem has to say when the program ends (a test kept, or why it
// could not be): shown before the program finishes, in the order entered.
struct ShutdownNote {
    std::string text;
    MessageIcon icon;
};
using ShutdownStep = std::optional<ShutdownNote> (*)(Trainer&);

// Every subsystem enters its own handlers; where several take the same
// event, they run in the order they were entered.
struct EventRegistry {
    std::unordered_map<std::string, ControlHandlers> controls;
    std::unordered_map<std::string, WindowHandlers> windows;
    std::unordered_map<std::string, std::vector<TimerHandler>> timers;
    // After the language's texts are written to every window.
    std::vector<void (*)(Trainer&)> texts_applied;
    // First of all when the program ends, while every window still holds
    // what it showed.
    std::vector<ShutdownStep> shutting_down;

    // nullptr when the control has no behaviour.
    const ControlHandlers* control(std::string_view target) const;
    const WindowHandlers* window(std::string_view window_name) const;
    // The handlers of a timer tick, by timer name; empty when it has none.
    const std::vector<TimerHandler>& timer(std::string_view timer_name) const;
};

// The shell's own: Principal, the synoptic, the nomogram, Valores, the
// analog-output choosers and the car's timers.
void add_shell_events(EventRegistry& registry);

}  // namespace velorin
