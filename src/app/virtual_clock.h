#pragma once
// Simulated time for tests and the headless runner. A timer started at time
// T first fires at T + interval, then every interval; stopping and starting
// it again, or changing its interval, restarts its count. Ticks due at one
// instant run in the order of Trainer::timers().

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/controls.h"

namespace velorin {

class Trainer;

class VirtualClock {
public:
    explicit VirtualClock(Trainer& t);

    int64_t now_ms() const { return now_ms_; }
    // When the next armed timer is due; nothing while none is armed.
    std::optional<int64_t> next_due_ms() const;
    // Runs just before each tick (the windows sample the panel ahead of a
    // scan here, to log what the scan reads).
    std::function<void(const ui::Timer&)> before_tick;
    // Picks up timers started or stopped by the last event or tick.
    void sync();
    // Runs every tick due before `t_ms` (not at it: events stamped t come
    // first), then sets the time to `t_ms`. `after_tick` runs after each tick.
    void run_until(int64_t t_ms, const std::function<void(const ui::Timer&)>& after_tick = {}) {
        run(t_ms, false, after_tick);
    }
    // Runs every tick due up to and including `t_ms`.
    void run_through(int64_t t_ms, const std::function<void(const ui::Timer&)>& after_tick = {}) {
        run(t_ms, true, after_tick);
    }

private:
    void run(int64_t t_ms, bool inclusive, const std::function<void(const ui::Timer&)>& after_tick);
    // sync(), and the index in Trainer::timers() of the first armed timer
    // due before `t_ms` (or at it, if `inclusive`); timers().size() if none.
    size_t sync_and_find_due(int64_t t_ms, bool inclusive);
    // Arms the timers started since the last look and disarms the stopped.
    void sync_timers();

    struct Armed {
        bool armed = false;
        unsigned epoch = 0;
        int interval_ms = 0;
        int64_t due_ms = 0;
    };
    Trainer& trainer_;
    std::array<Armed, 4> state_{};
    int64_t now_ms_ = 0;
    bool synced_ = false;
    unsigned seen_changes_ = 0;
};

}  // namespace velorin
