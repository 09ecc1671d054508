#include "app/virtual_clock.h"

#include "app/trainer.h"

namespace velorin {

VirtualClock::VirtualClock(Trainer& t) : trainer_(t) {}

void VirtualClock::sync() {
    auto timers = trainer_.timers();
    for (size_t i = 0; i < timers.size(); ++i) {
        const ui::Timer& timer = *timers[i];
        Armed& a = state_[i];
        if (!timer.enabled || timer.interval_ms <= 0) {
            a.armed = false;
        } else if (!a.armed || a.epoch != timer.epoch) {
            a = {true, timer.epoch, now_ms_ + timer.interval_ms};
        }
    }
}

std::optional<int64_t> VirtualClock::next_due_ms() const {
    std::optional<int64_t> next;
    for (const Armed& a : state_)
        if (a.armed && (!next || a.due_ms < *next)) next = a.due_ms;
    return next;
}

void VirtualClock::run(int64_t t_ms, bool inclusive, const std::function<void(const ui::Timer&)>& after_tick) {
    auto timers = trainer_.timers();
    while (!trainer_.finished()) {
        sync();
        size_t next = timers.size();
        for (size_t i = 0; i < timers.size(); ++i)
            if (state_[i].armed && (state_[i].due_ms < t_ms || (inclusive && state_[i].due_ms == t_ms)) &&
                (next == timers.size() || state_[i].due_ms < state_[next].due_ms))
                next = i;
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
