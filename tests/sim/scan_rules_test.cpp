#include <gtest/gtest.h>

#include "sim/scan_rules.h"

namespace velorin {
namespace {

TEST(AcceleratorWithoutFuel, FadesOutBetween45And50KmhAndStopsWithoutCharge) {
    struct Case {
        float fuel_litres, speed_kmh, battery_percent, pedal, expected;
    };
    const Case cases[] = {
        {0.5f, 60, 80, 90, 90},   // half a litre still feeds the engine
        {0.4f, 45, 80, 90, 90},   // up to 45 km/h the pedal is the driver's
        {0.4f, 48, 80, 90, 36},   // (50 - 48) / 5 of it
        {0.4f, 52, 80, 90, 0},    // past 50 km/h the fade would push backwards
        {0.4f, 20, 24, 90, 0},    // less than a quarter of the charge
        {0.4f, 20, 25, 90, 90},
    };
    for (const Case& c : cases) {
        SimulationState s;
        s.fuel_litres = c.fuel_litres, s.speed_kmh = c.speed_kmh, s.battery_percent = c.battery_percent;
        s.accel_pedal = c.pedal;
        limit_accelerator_without_fuel(s);
        EXPECT_FLOAT_EQ(s.accel_pedal, c.expected) << c.fuel_litres << " L at " << c.speed_kmh << " km/h";
    }
}

// The latch has a wide gap, so a battery that gains a few watt-hours on a
// downhill does not give the pedal back at once.
TEST(AcceleratorOnEmptyBattery, HeldFromBelow5WhUntilOver250Wh) {
    SimulationState s;
    const struct {
        float battery_wh;
        bool held;
    } charges[] = {{100, false}, {4.9f, true}, {100, true}, {250, true}, {250.1f, false}, {100, false}};
    for (const auto& c : charges) {
        s.battery_wh = c.battery_wh;
        s.accel_pedal = 90;
        hold_accelerator_on_empty_battery(s);
        EXPECT_EQ(s.accel_pedal == 0, c.held) << c.battery_wh << " Wh";
    }
}

TEST(EngineTemperature, WarmsWhileRunningAndCoolsWithinItsRange) {
    struct Case {
        float temp_c, engine_rpm, expected;
    };
    const Case cases[] = {
        {80, 500, 80.4f}, {80, 499, 79.992f}, {94.9f, 3000, 95}, {55, 0, 55}, {0, 0, 55},
    };
    for (const Case& c : cases) {
        SimulationState s;
        s.engine_temp_c = c.temp_c, s.engine_rpm = c.engine_rpm;
        update_engine_temperature(s);
        EXPECT_FLOAT_EQ(s.engine_temp_c, c.expected) << c.temp_c << " °C at " << c.engine_rpm << " rpm";
    }
}

}  // namespace
}  // namespace velorin
