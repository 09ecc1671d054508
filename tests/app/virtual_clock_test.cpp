#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/trainer_fixture.h"

namespace velorin {
namespace {

using testing::TrainerFixture;

// Which timer the clock fires, and when. The program's own handlers run as
// usual; nothing is started, so the car stays off.
struct Clock : TrainerFixture {
    struct Tick {
        int64_t at_ms;
        std::string timer;
        bool operator==(const Tick&) const = default;
    };
    std::vector<Tick> ticks;

    void SetUp() override {
        TrainerFixture::SetUp();
        clock->before_tick = [this](const ui::Timer& timer) { ticks.push_back({clock->now_ms(), timer.name}); };
    }
    ui::Principal& p() { return t().principal; }
    std::vector<int64_t> ticks_of(const std::string& timer) const {
        std::vector<int64_t> at;
        for (const Tick& tick : ticks)
            if (tick.timer == timer) at.push_back(tick.at_ms);
        return at;
    }
};

TEST_F(Clock, ATimerTicksEveryIntervalFromItsLastStartOrChangeOfInterval) {
    p().Cuenta_segundos.start();
    clock->run_until(2500);
    p().Cuenta_segundos.stop();
    clock->run_until(3000);
    p().Cuenta_segundos.start();
    p().Timer_freno_aceleracion.start();  // another timer's start leaves this count alone
    clock->run_until(3150);
    p().Timer_freno_aceleracion.stop();
    clock->run_until(4500);
    p().Cuenta_segundos.set_interval(300);
    clock->run_until(5200);
    p().Cuenta_segundos.stop();  // stopped and started at one instant: counted afresh
    p().Cuenta_segundos.start();
    clock->run_until(5600);
    p().Cuenta_segundos.set_interval(300);  // the same interval changes nothing
    clock->run_until(6100);

    EXPECT_EQ(ticks_of("Cuenta_segundos"), (std::vector<int64_t>{1000, 2000, 4000, 4800, 5100, 5500, 5800}));
    EXPECT_EQ(ticks_of("Timer_freno_aceleracion"), (std::vector<int64_t>{3100}));
}

TEST_F(Clock, TicksDueAtOneInstantRunInOrderAndSeeWhatTheEarlierOnesChanged) {
    p().Cuenta_segundos.start();
    p().Timer_freno_aceleracion.start();
    p().Timer1.start();
    // At 1000 all three are due; the first one stops the last.
    clock->before_tick = [this](const ui::Timer& timer) {
        ticks.push_back({clock->now_ms(), timer.name});
        if (clock->now_ms() == 1000 && timer.name == "Timer1") p().Cuenta_segundos.stop();
    };
    clock->run_through(1000);

    const std::vector<Tick> first(ticks.begin(), ticks.begin() + 3);
    EXPECT_EQ(first, (std::vector<Tick>{{100, "Timer_freno_aceleracion"}, {200, "Timer1"}, {200, "Timer_freno_aceleracion"}}));
    const std::vector<Tick> last(ticks.end() - 2, ticks.end());
    EXPECT_EQ(last, (std::vector<Tick>{{1000, "Timer1"}, {1000, "Timer_freno_aceleracion"}}));
    EXPECT_TRUE(ticks_of("Cuenta_segundos").empty());
}

}  // namespace
}  // namespace velorin
