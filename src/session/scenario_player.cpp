/*
 * Steps a scenario's events into a Trainer, moving the virtual clock up to each event's time
 * before the event takes effect. A check made beforehand rejects targets that do not fit, so the
 * dispatch code can pass targets on as they are. Events split two ways: panel and device lines
 * change the scripted device, dialog and answer lines go to hooks, and the rest reach the Trainer.
 * Position and end state persist between calls, so playback can be advanced in slices.
 */
#include "session/scenario_player.h"

#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "app/virtual_clock.h"
#include "panel/scripted_device.h"

namespace velorin {

void check_scenario_targets(const std::vector<ScenarioEvent>& events, const Trainer& t) {
    using Verb = ScenarioEvent::Verb;
    for (const ScenarioEvent& e : events) {
        // These verbs name no window or control, so their target, if they have one, is not looked
        // up.
        if (e.verb == Verb::Panel || e.verb == Verb::Dialog || e.verb == Verb::Answer || e.verb == Verb::Device ||
            e.verb == Verb::End)
            continue;
        if (e.verb == Verb::Close) {
            if (!t.window(e.target)) throw ScenarioError(e.line, "no window '" + e.target + "'");
            continue;
        }
        // The first dot separates window from control: "Main.Start" looks up window "Main", then
        // control "Start" within it.
        const size_t dot = e.target.find('.');
        const ui::WindowModel* w = t.window(e.target.substr(0, dot));
        if (!w) throw ScenarioError(e.line, "no window '" + e.target.substr(0, dot) + "'");
        const ui::Control* c = w->find(e.target.substr(dot + 1));
        if (!c) throw ScenarioError(e.line, "no control '" + e.target + "'");
        // Click, key and mouse events fall through to true and so are accepted by a control of
        // whatever kind.
        const bool fits = e.verb == Verb::Scroll   ? (c->kind == ui::Kind::VSlider || c->kind == ui::Kind::HScrollBar)
                          : e.verb == Verb::Text  ? c->kind == ui::Kind::TextBox
                          : e.verb == Verb::Check ? c->kind == ui::Kind::CheckBox
                          : e.verb == Verb::Select ? c->kind == ui::Kind::Grid
                                                  : true;
        if (!fits) throw ScenarioError(e.line, "'" + e.target + "' does not take this event");
    }
}

// Expects an event that passed the target check and carries the numbers its verb reads: one for
// scroll, check and key, two for mouse and select.
void apply_window_event(Trainer& t, const ScenarioEvent& e) {
    using Verb = ScenarioEvent::Verb;
    switch (e.verb) {
        case Verb::Click: t.click(e.target); break;
        case Verb::Scroll: t.scroll(e.target, static_cast<int>(e.numbers[0])); break;
        case Verb::Text: t.set_text(e.target, e.text); break;
        case Verb::Check: t.set_check(e.target, e.numbers[0] != 0); break;
        case Verb::Key: t.key(e.target, static_cast<int>(e.numbers[0])); break;
        case Verb::Mouse: t.mouse_down(e.target, e.numbers[0], e.numbers[1]); break;
        case Verb::Select: t.select_cell(e.target, static_cast<int>(e.numbers[0]), static_cast<int>(e.numbers[1])); break;
        case Verb::Close: t.close(e.target); break;
        case Verb::End: shut_down(t); break;
        // These do nothing here because they concern the device or the desktop;
        // ScenarioPlayer::play deals with them itself.
        case Verb::Panel:
        case Verb::Dialog:
        case Verb::Answer:
        case Verb::Device: break;
    }
}

ScenarioPlayer::ScenarioPlayer(Trainer& t, VirtualClock& clock, ScriptedDevice& device,
                               std::vector<ScenarioEvent> events, Hooks hooks)
    : trainer_(t), clock_(clock), device_(device), events_(std::move(events)), hooks_(std::move(hooks)) {}

// With events at 200, 500 and 700, play_until(500) plays the first two and leaves the third for a
// later call.
void ScenarioPlayer::play_until(int64_t t_ms) {
    while (!over_ && next_ < events_.size() && events_[next_].t_ms <= t_ms) {
        const ScenarioEvent& e = events_[next_++];
        clock_.run_until(e.t_ms, hooks_.after_tick);
        // A Finalizar ended the run; later lines are ignored.
        if ((hooks_.stop && hooks_.stop()) || trainer_.finished()) {
            // Ticks on the way to this event may have ended the run. The event has been taken off
            // the list but is neither played nor reported to after_event.
            over_ = true;
            return;
        }
        play(e);
        clock_.sync();
        if (hooks_.after_event) hooks_.after_event(e);
        if (e.verb == ScenarioEvent::Verb::End || trainer_.finished()) over_ = true;
    }
    // Once the events are used up the clock is not run further, so a later t_ms has no effect.
    if (over_ || next_ == events_.size()) return;
    clock_.run_until(t_ms, hooks_.after_tick);
    // The trailing ticks can also end the run, and no event follows them in this call to notice
    // it.
    if ((hooks_.stop && hooks_.stop()) || trainer_.finished()) over_ = true;
}

void ScenarioPlayer::play(const ScenarioEvent& e) {
    using Verb = ScenarioEvent::Verb;
    switch (e.verb) {
        case Verb::Panel:
            // Numbers 1, 2, 3, 4, 5 set the four voltages to 1 to 4 and io_state to 5.
            device_.inputs.volts = {static_cast<float>(e.numbers[0]), static_cast<float>(e.numbers[1]),
                                    static_cast<float>(e.numbers[2]), static_cast<float>(e.numbers[3])};
            device_.inputs.io_state = static_cast<int32_t>(e.numbers[4]);
            break;
        case Verb::Dialog:
            if (hooks_.dialog) hooks_.dialog(e);
            break;
        case Verb::Answer:
            if (hooks_.answer) hooks_.answer(answer_named(e.target));
            break;
        case Verb::Device: device_.result = static_cast<int>(e.numbers[0]); break;
        default: apply_window_event(trainer_, e); break;
    }
}

}  // namespace velorin
