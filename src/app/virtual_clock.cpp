#include "app/virtual_clock.h"

#include "app/trainer.h"

namespace velorin {

VirtualClock::VirtualClock(Trainer& t) : trainer_(t) {}

void VirtualClock::sync() { sync_and_find_due(0, false); }

// One pass over the timers both picks up their changes and finds the first
// one due, since a tick is the program's most frequent event.
size_t VirtualClock::sync_and_find_due(int64_t t_ms, bool inclusive) {
    const auto timers = trainer_.timers();
    size_t next = timers.size();
    for (size_t i = 0; i < timers.size(); ++i) {
        const ui::Timer& timer = *timers[i];
        Armed& a = state_[i];
        if (!timer.enabled || timer.interval_ms <= 0) {
            a.armed = false;
            continue;
        }
        if (!a.armed || a.epoch != timer.epoch) a = {true, timer.epoch, now_ms_ + timer.interval_ms};
        if ((a.due_ms < t_ms || (inclusive && a.due_ms == t_ms)) && (next == timers.size() || a.due_ms < state_[next].due_ms))
            next = i;
    }
    return next;
}

std::optional<int64_t> VirtualClock::next_due_ms() const {
    std::optional<int64_t> next;
    for (const Armed& a : state_)
        if (a.armed && (!next || a.due_ms < *next)) next = a.due_ms;
    return next;
}

void VirtualClock::run(int64_t t_ms, bool inclusive, const std::function<void(const ui::Timer&)>& after_tick) {
    const auto timers = trainer_.timers();
    while (!trainer_.finished()) {
        const size_t next = sync_and_find_due(t_ms, inclusive);
        if (next == timers.size()) break;
        now_ms_ = state_[next].due_ms;
        state_[next].due_ms += timers[next]->interval_ms;
        if (before_tick) before_tick(*timers[next]);
        trainer_.tick(*timers[next]);
        if (after_tick) after_tick(*timers[next]);
    }
    if (t_ms > now_ms_) now_ms_ = t_ms;
    sync();
}

}  // namespace velorin
