/*
 * Drives the trainer's timers in simulated time. Each pass of run() matches the armed entries to
 * the real timers, moves the time to the earliest one due and ticks it, until none is due or the
 * trainer has finished.
 */
#include "app/virtual_clock.h"

#include "app/trainer.h"

namespace velorin {

VirtualClock::VirtualClock(Trainer& t) : trainer_(t) {}

// A tick is the program's most frequent event and seldom changes a timer,
// so the timers are read again only after one of them changed.
void VirtualClock::sync() {
    if (!synced_ || seen_changes_ != trainer_.timer_changes()) sync_timers();
}

size_t VirtualClock::sync_and_find_due(int64_t t_ms, bool inclusive) {
    sync();
    size_t next = state_.size();
    for (size_t i = 0; i < state_.size(); ++i) {
        const Armed& a = state_[i];
        // The strict comparison keeps the earlier index on a tie, which gives the order of
        // timers().
        if (a.armed && (a.due_ms < t_ms || (inclusive && a.due_ms == t_ms)) &&
            (next == state_.size() || a.due_ms < state_[next].due_ms))
            next = i;
    }
    return next;
}

void VirtualClock::sync_timers() {
    const auto timers = trainer_.timers();
    for (size_t i = 0; i < timers.size(); ++i) {
        const ui::Timer& timer = *timers[i];
        Armed& a = state_[i];
        // An interval of zero or less is never armed; it would stay due at one instant and run()
        // would not end.
        if (!timer.enabled() || timer.interval_ms() <= 0)
            a.armed = false;
        else if (!a.armed || a.epoch != timer.epoch())
            a = {true, timer.epoch(), timer.interval_ms(), now_ms_ + timer.interval_ms()};
    }
    seen_changes_ = trainer_.timer_changes();
    synced_ = true;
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
        // Advanced from the due time and before the tick, so a restart inside the tick replaces it
        // at the next sync.
        state_[next].due_ms += state_[next].interval_ms;
        if (before_tick) before_tick(*timers[next]);
        trainer_.tick(*timers[next]);
        if (after_tick) after_tick(*timers[next]);
    }
    if (t_ms > now_ms_) now_ms_ = t_ms;
    sync();
}

}  // namespace velorin
