#pragma once
// The event table: which procedure runs for an event of a window, a control
// or a timer. Names are the system's own: "Principal.Finalizar".

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Every subsystem enters its own handlers.
struct EventRegistry {
    std::unordered_map<std::string, ControlHandlers> controls;
    std::unordered_map<std::string, WindowHandlers> windows;
    std::unordered_map<std::string, TimerHandler> timers;
};
void add_recording_events(EventRegistry& registry);  // src/recording
void add_route_events(EventRegistry& registry);      // src/routes
void add_exercise_events(EventRegistry& registry);   // src/exercises

// nullptr when the control has no behaviour.
const ControlHandlers* control_handlers(std::string_view target);
const WindowHandlers* window_handlers(std::string_view window_name);
// The handler of a timer tick, by timer name; nullptr when it has none.
TimerHandler timer_handler(std::string_view timer_name);

}  // namespace velorin
