#include "sim/panel_scan.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "sim/battery.h"

namespace velorin {
namespace {

using Kind = DeviceWrite::Kind;

std::vector<std::tuple<Kind, int, bool>> writes(const ScanOutputs& out) {
    std::vector<std::tuple<Kind, int, bool>> seen;
    for (const DeviceWrite& w : out.device) seen.emplace_back(w.kind, w.line, w.on);
    return seen;
}

// The scan runs on the car alone; a switch-off from Ready clears the sixteen
// lines, then the analog outputs, then the Ready lamp (fetching its error
// text), and the plug's lines follow because the car is off by then.
TEST(PanelScanCore, ASwitchOffFromReadyWritesThePanelInItsOrder) {
    SimulationState car;
    car.ignition_state = PowerState::Ready;
    car.vehicle_ready = true;
    car.gear = Gear::P;
    car.speed_kmh = 3;
    car.battery_wh = 2000;
    car.fuel_litres = 30;
    PanelReading pressed;
    pressed.power = true;
    pressed.v0 = pressed.v1 = 2.5;

    const ScanOutputs out = scan(car, pressed);

    std::vector<std::tuple<Kind, int, bool>> expected{{Kind::Line, 7, false}};
    for (int line = 0; line <= 15; ++line) expected.emplace_back(Kind::Line, line, false);
    expected.insert(expected.end(), {{Kind::AnalogOff, 0, false}, {Kind::Lamp, 3, false}, {Kind::Line, 13, false},
                                     {Kind::Line, 15, false}});
    EXPECT_EQ(writes(out), expected);
    ASSERT_GE(out.windows.size(), 1U);
    const WindowChange& power = *out.windows.begin();
    EXPECT_EQ(power.kind, WindowChange::Kind::Power);
    EXPECT_EQ(power.transition, PowerTransition::OffFromReady);
    EXPECT_FLOAT_EQ(power.battery_wh, 2000);
    EXPECT_FLOAT_EQ(power.fuel_litres, 30);
    EXPECT_EQ(car.ignition_state, PowerState::IgOff);
    EXPECT_FALSE(car.vehicle_ready);
    EXPECT_EQ(car.speed_kmh, 0);

    // Held down, the button acts once.
    const ScanOutputs held = scan(car, pressed);
    EXPECT_EQ(car.ignition_state, PowerState::IgOff);
    EXPECT_EQ(writes(held).size(), 3U);  // the brake lamp and the plug's two lines
}

// The plug charges by what the percentage was at the start of the scan, and
// the percentage follows the charge only at the scan's end: the scan that
// crosses 95 % still charges, the next one stops.
TEST(PanelScanCore, ThePlugChargesUntilTheScanAfterThePercentageReaches95) {
    SimulationState car;
    car.battery_wh = 4179.9f;
    battery::refresh_percent(car);
    PanelReading plugged;
    plugged.plug = true;
    const float step_wh = static_cast<float>(0.2 * battery::charger_w / 3600);

    scan(car, plugged);
    EXPECT_FLOAT_EQ(car.battery_wh, 4179.9f + step_wh);
    EXPECT_FLOAT_EQ(car.battery_percent, static_cast<float>(battery::percent_of(car.battery_wh)));
    EXPECT_GE(car.battery_percent, 95);
    EXPECT_LT(car.charge_current_a, 0);

    const float full_wh = car.battery_wh;
    scan(car, plugged);
    EXPECT_FLOAT_EQ(car.battery_wh, full_wh);
    EXPECT_EQ(car.charge_current_a, 0);
    EXPECT_TRUE(car.plug_latch);  // charging resumes only after the plug is pulled
}

}  // namespace
}  // namespace velorin
