#include <gtest/gtest.h>

#include <random>

#include "app/startup.h"
#include "sim/invariants.h"
#include "support/trainer_fixture.h"
#include "session/invariant_text.h"

namespace velorin {
namespace {

// Random panel inputs for a long drive: whatever the student does, every
// powertrain step leaves a consistent state and nothing is NaN or infinite.
struct RandomDrive : testing::TrainerFixture {
    std::mt19937 random{20261221};

    float pick(std::initializer_list<float> values) {
        std::uniform_int_distribution<size_t> d(0, values.size() - 1);
        return *(values.begin() + d(random));
    }
    float volts(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }

    // Mostly driving: the power button is pressed now and then, with the
    // brake held often enough to reach Ready.
    void change_inputs() {
        PanelSample& in = device.inputs;
        const int action = std::uniform_int_distribution<int>(0, 99)(random);
        if (action < 30) in.volts[2] = pick({2.85f, 3.2f, 3.675f, 4.0f, 4.5f, volts(0, 6)});
        else if (action < 45) in.volts[3] = pick({2.85f, 2.85f, 3.3f, 4.5f, volts(0, 6)});
        else if (action < 65) {
            const float lever[][2] = {{2.5f, 2.5f}, {1.0f, 3.0f}, {1.0f, 2.45f}, {1.0f, 1.5f}, {3.0f, 1.5f}, {0, 0}, {12, 12}};
            const auto& l = lever[std::uniform_int_distribution<int>(0, 6)(random)];
            in.volts[0] = l[0], in.volts[1] = l[1];
        } else if (action < 80) {
            in.io_state = pick({0, 0, 0, 1, 2, 2, 8, 4, 10});
        } else if (action < 85) {
            trainer->click("Principal.Ev_Image");
        } else if (action < 90) {
            trainer->scroll("Valores.HScroll1", std::uniform_int_distribution<int>(-10, 10)(random));
        } else if (action < 93) {
            device.result = device.result ? 0 : kNoDeviceError;  // the cable comes and goes
        } else if (action < 96) {
            trainer->s.battery_wh = pick({3.0f, 200.0f, 900.0f, 1100.0f, 4390.0f});
        } else {
            trainer->s.fuel_litres = pick({0.0f, 0.3f, 0.6f, 45.0f});
        }
    }
};

TEST_F(RandomDrive, InvariantsHoldAfterEveryStep) {
    folder.write("NIVELES.txt", "4400,45,0\r\n");
    make();
    device.record_calls = false;
    start_up(t());
    t().click("Principal.Command4");  // Valores open, for its gradient bar
    int steps = 0;
    std::string violation;
    auto check = [&](const ui::Timer& timer) {
        if (timer.name != "Timer_freno_aceleracion" || !violation.empty()) return;
        ++steps;
        if (auto v = check_invariants(t().s, t().gear_phase_ran))
            violation = "step " + std::to_string(steps) + ": " + v->field + " " + invariant_values_text(*v);
    };
    int64_t now = 0;
    while (steps < 100000 && violation.empty() && now < 50'000'000) {
        now += std::uniform_int_distribution<int>(100, 1500)(random);
        clock->run_until(now, check);
        change_inputs();
        clock->sync();
    }
    EXPECT_EQ(violation, "");
    EXPECT_GE(steps, 100000);
}

}  // namespace
}  // namespace velorin
