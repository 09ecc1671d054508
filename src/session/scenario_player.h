#pragma once
// Plays scenario events into the program in virtual time: the loop of
// velorin-sim and of the windows' replay. An event stamped t comes after the
// ticks due before t and before those due at t.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "session/scenario.h"

namespace velorin {

class Trainer;
class VirtualClock;
class ScriptedDevice;
namespace ui {
class Timer;
}

// Every target must name a window or a control that takes the verb's kind
// of event; a ScenarioError names the first line where one does not.
void check_scenario_targets(const std::vector<ScenarioEvent>& events, const Trainer& t);

// Hands an event addressed to a window or control to the Trainer.
void apply_window_event(Trainer& t, const ScenarioEvent& e);

class ScenarioPlayer {
public:
    struct Hooks {
        std::function<void(const ui::Timer&)> after_tick;
        std::function<void(const ScenarioEvent&)> after_event;
        // True once the run must stop (an invariant was violated).
        std::function<bool()> stop;
        // Where `dialog` and `answer` lines go.
        std::function<void(const ScenarioEvent&)> dialog;
        std::function<void(Answer)> answer;
    };

    ScenarioPlayer(Trainer& t, VirtualClock& clock, ScriptedDevice& device, std::vector<ScenarioEvent> events,
                   Hooks hooks);

    // Plays every event stamped up to `t_ms`, then runs the ticks due before it.
    void play_until(int64_t t_ms);
    // The end line was played, the program finished or the run was stopped.
    bool over() const { return over_; }
    int64_t last_event_ms() const { return events_.empty() ? 0 : events_.back().t_ms; }

private:
    void play(const ScenarioEvent& e);

    Trainer& trainer_;
    VirtualClock& clock_;
    ScriptedDevice& device_;
    std::vector<ScenarioEvent> events_;
    Hooks hooks_;
    size_t next_ = 0;
    bool over_ = false;
};

}  // namespace velorin
