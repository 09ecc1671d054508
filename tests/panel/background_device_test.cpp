// The panel device on its own thread: whatever the driver does, a scan waits
// at most its budget, and what the program writes reaches the device.

#include "panel/background_device.h"

#include "panel/driver_device.h"
#include "support/driver_doubles.h"
#include "support/trainer_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velorin {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Generous for a loaded machine and sanitizers; the budget itself is 10 ms.
constexpr auto kScanPatience = BackgroundDevice::kScanBudget + 100ms;

// A device whose every call takes `delay`, and whose sample can be held
// back (a hung driver) until released.
class SlowDevice final : public PanelDevice {
public:
    std::atomic<std::chrono::milliseconds> delay{std::chrono::milliseconds(0)};
    std::atomic<bool> hang_sample{false};
    std::atomic<int> write_code{0};
    // The host has crashed: every call fails until a new one has loaded the
    // driver.
    std::atomic<bool> host_gone{false};

    std::optional<DriverProblem> driver_problem() const override {
        if (host_gone) return DriverProblem{"stub", {}, "driver host ended"};
        return std::nullopt;
    }
    int sample_inputs(PanelSample& sample) override {
        wait();
        while (hang_sample) std::this_thread::sleep_for(1ms);
        if (host_gone) return kNoDeviceError;
        std::lock_guard<std::mutex> lock(mutex_);
        sample = reading_;
        ++samples_;
        return 0;
    }
    int read_analog_input(int channel, float& volts) override {
        wait();
        volts = static_cast<float>(channel) / 10;
        return 0;
    }
    int write_analog_outputs(float ao0, float ao1) override {
        wait();
        if (host_gone) return kNoDeviceError;
        log("AO " + std::to_string(ao0) + " " + std::to_string(ao1));
        return write_code;
    }
    int write_digital_line(int line, bool on) override {
        wait();
        if (host_gone) return kNoDeviceError;
        log("D" + std::to_string(line) + (on ? " on" : " off"));
        return write_code;
    }
    std::string error_text(int code) override {
        wait();
        return "text " + std::to_string(code);
    }

    void set_reading(float v0, int io) {
        std::lock_guard<std::mutex> lock(mutex_);
        reading_.volts = {v0, 1, 2, 3};
        reading_.io_state = io;
    }
    std::vector<std::string> writes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return writes_;
    }
    void forget_writes() {
        std::lock_guard<std::mutex> lock(mutex_);
        writes_.clear();
    }
    int samples() {
        std::lock_guard<std::mutex> lock(mutex_);
        return samples_;
    }

private:
    void wait() { std::this_thread::sleep_for(delay.load()); }
    void log(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        writes_.push_back(line);
    }
    std::mutex mutex_;
    PanelSample reading_;
    std::vector<std::string> writes_;
    int samples_ = 0;
};

struct Scan {
    int code;
    PanelSample sample;
    Clock::duration took;
};

Scan scan(PanelDevice& device) {
    Scan s{};
    const auto start = Clock::now();
    s.code = device.sample_inputs(s.sample);
    s.took = Clock::now() - start;
    return s;
}

// Scans every 200 ms, as the program does, until one reads `v0` or the
// patience runs out; every scan must keep to its budget.
bool scans_until_reading(PanelDevice& device, float v0, std::chrono::milliseconds patience) {
    const auto until = Clock::now() + patience;
    while (Clock::now() < until) {
        const Scan s = scan(device);
        EXPECT_LT(s.took, kScanPatience);
        if (s.code == 0 && s.sample.volts[0] == v0) return true;
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

// A driver that answers every call within its limit, however slowly, is read
// at its own pace: no scan waits for it, and its readings arrive.
TEST(BackgroundDevice, ADriverSlowInEveryCallIsReadAtItsPaceWithoutAScanWaiting) {
    for (const auto delay : {0ms, 150ms, 499ms}) {
        SCOPED_TRACE(delay.count());
        SlowDevice slow;
        slow.delay = delay;
        slow.set_reading(0.5f, 0x3);
        BackgroundDevice device(slow);
        ASSERT_TRUE(scans_until_reading(device, 0.5f, 3s));
        const Scan s = scan(device);
        EXPECT_EQ(s.code, 0);
        EXPECT_THAT(s.sample.volts, ElementsAre(0.5f, 1.0f, 2.0f, 3.0f));
        EXPECT_EQ(s.sample.io_state, 0x3);
        EXPECT_EQ(device.error_text(0), "text 0");
        // What changes on the panel shows in a later scan.
        slow.set_reading(4.5f, 0);
        EXPECT_TRUE(scans_until_reading(device, 4.5f, 3s));
    }
}

TEST(BackgroundDevice, AFastDriverIsReadAtTheScanItself) {
    SlowDevice fast;
    fast.set_reading(2.5f, 0x8);
    BackgroundDevice device(fast);
    for (float v : {2.5f, 3.5f, 4.5f}) {
        fast.set_reading(v, 0x8);
        const Scan s = scan(device);
        EXPECT_EQ(s.code, 0);
        EXPECT_EQ(s.sample.volts[0], v) << "the sample taken for this scan, not an older one";
    }
}

// A driver hung in a call, or a new host loading its driver for seconds:
// the scans go on within their budget and, once the newest reading is too
// old, fail like any failed call (nothing pressed) until it answers again.
TEST(BackgroundDevice, AHungDriverFailsTheScansOnceItsReadingIsTooOldAndNeverHoldsThem) {
    SlowDevice hung;
    hung.set_reading(3.0f, 0xF);
    BackgroundDevice device(hung);
    ASSERT_TRUE(scans_until_reading(device, 3.0f, 1s));
    hung.hang_sample = true;
    const auto hung_at = Clock::now();
    bool failed = false;
    while (Clock::now() - hung_at < BackgroundDevice::kReadingLimit + 1s) {
        const Scan s = scan(device);
        EXPECT_LT(s.took, kScanPatience);
        if (s.code != 0) {
            failed = true;
            EXPECT_EQ(s.code, kNoDeviceError);
            EXPECT_THAT(s.sample.volts, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_EQ(s.sample.io_state, 0);
            EXPECT_EQ(device.error_text(s.code), "AISample: no answer within 1500 ms");
            EXPECT_GE(Clock::now() - hung_at, BackgroundDevice::kReadingLimit) << "not before the limit";
            break;
        }
        EXPECT_EQ(s.sample.volts[0], 3.0f) << "the last reading, until the limit";
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_TRUE(failed);
    // Writes do not wait either, and reach the device once it answers.
    const auto start = Clock::now();
    EXPECT_EQ(device.write_digital_line(4, true), 0);
    EXPECT_LT(Clock::now() - start, kScanPatience);
    hung.set_reading(1.0f, 0);
    hung.hang_sample = false;
    EXPECT_TRUE(scans_until_reading(device, 1.0f, 2s));
    EXPECT_THAT(hung.writes(), ElementsAre("D4 on"));
}

// The device hears the newest state of each output once; a state it shows
// already is not written again, and a write that failed is tried again.
// A slow driver writes one output between two samples, so the readings stay
// fresh while the outputs follow.
TEST(BackgroundDevice, EachOutputGetsItsNewestStateOnceAndAFailedWriteIsTriedAgain) {
    SlowDevice slow;
    slow.delay = 50ms;
    auto device = std::make_unique<BackgroundDevice>(slow);
    device->write_digital_line(3, true);  // taken at once, while the rest waits
    std::this_thread::sleep_for(10ms);
    for (bool on : {false, true, false, true}) device->write_digital_line(5, on);
    device->write_analog_outputs(1, 1);
    device->write_analog_outputs(2.5f, 2.5f);
    device->write_digital_line(3, true);
    std::this_thread::sleep_for(400ms);
    EXPECT_THAT(slow.writes(), ElementsAre("D3 on", "D5 on", "AO 2.500000 2.500000"));

    slow.forget_writes();
    slow.write_code = 4;
    device->write_digital_line(6, true);
    std::this_thread::sleep_for(200ms);
    slow.write_code = 0;
    PanelSample sample;
    device->sample_inputs(sample);
    std::this_thread::sleep_for(300ms);
    EXPECT_THAT(slow.writes(), ElementsAre("D6 on", "D6 on"));

    // The shutdown's lamps and outputs reach the device before it goes.
    slow.forget_writes();
    device->write_digital_line(3, false);
    device->write_analog_outputs(2.508f, 2.508f);
    device.reset();
    EXPECT_THAT(slow.writes(), UnorderedElementsAre("D3 off", "AO 2.508000 2.508000"));
}

// A new host loads the driver after a crash, and the device shows what its
// start left: the lamps and voltmeters the program keeps writing (the same
// state at every scan) are written again, not taken as shown already.
TEST(BackgroundDevice, AfterANewHostEveryOutputIsWrittenAgain) {
    SlowDevice device_itself;
    BackgroundDevice device(device_itself);
    const auto scan_writing_the_same = [&] {
        device.write_digital_line(7, true);
        device.write_analog_outputs(2.508f, 2.508f);
        scan(device);
        std::this_thread::sleep_for(50ms);
    };
    for (int n = 0; n < 3; ++n) scan_writing_the_same();
    EXPECT_THAT(device_itself.writes(), UnorderedElementsAre("D7 on", "AO 2.508000 2.508000"));
    device_itself.forget_writes();
    device_itself.host_gone = true;
    for (int n = 0; n < 3; ++n) scan_writing_the_same();
    device_itself.host_gone = false;
    for (int n = 0; n < 3; ++n) scan_writing_the_same();
    EXPECT_THAT(device_itself.writes(), UnorderedElementsAre("D7 on", "AO 2.508000 2.508000"));
}

// The real host and the stub driver: a driver that crashes, and whose load
// then hangs at every restart, never holds a scan; once it loads again its
// readings come back.
TEST(BackgroundDevice, ADriverWhoseLoadHangsAfterACrashNeverHoldsAScan) {
    testing::TempFolder folder;
    const std::filesystem::path control = folder.path() / "control.txt";
    const auto steer = [&](const std::string& settings) { std::ofstream(control, std::ios::trunc) << settings; };
    testing::set_environment("VELORIN_STUB_CONTROL", control.string());
    steer("inputs 0.5 1 2 3 0\n");
    DriverDevice driver(testing::panel_host(), testing::stub_driver());
    ASSERT_TRUE(driver.loaded()) << driver.load_error();
    {
        BackgroundDevice device(driver);
        ASSERT_TRUE(scans_until_reading(device, 0.5f, 2s));
        steer("inputs 0.5 1 2 3 0\ncrash AISample\nhang load\n");
        const auto until = Clock::now() + 5s;
        int failed = 0;
        while (Clock::now() < until) {
            const Scan s = scan(device);
            EXPECT_LT(s.took, kScanPatience);
            if (s.code != 0) ++failed;
            std::this_thread::sleep_for(200ms);
        }
        EXPECT_GT(failed, 0);
        steer("inputs 4.5 1 2 3 0\n");
        EXPECT_TRUE(scans_until_reading(device, 4.5f, 10s));
    }
}

TEST(BackgroundDevice, ASlowDriverKeepsItsReadingsFreshWhileEveryOutputChanges) {
    SlowDevice slow;
    slow.delay = 400ms;
    BackgroundDevice device(slow);
    ASSERT_TRUE(scans_until_reading(device, 0.0f, 2s));
    // Every output changes at every scan, for three seconds.
    for (int n = 0; n < 15; ++n) {
        slow.set_reading(static_cast<float>(n), 0);
        for (int line = 0; line < 16; ++line) device.write_digital_line(line, n % 2 == 0);
        device.write_analog_outputs(static_cast<float>(n), 0);
        const Scan s = scan(device);
        EXPECT_LT(s.took, kScanPatience);
        EXPECT_EQ(s.code, 0) << "scan " << n << ": the newest reading is never too old";
        std::this_thread::sleep_for(200ms);
    }
    slow.delay = 0ms;  // the last outputs go at once
}

TEST(BackgroundDevice, TheCalibrationWaitsForItsAnswer) {
    SlowDevice slow;
    slow.delay = 100ms;
    BackgroundDevice device(slow);
    float volts = -1;
    EXPECT_EQ(device.read_analog_input(7, volts), 0);
    EXPECT_FLOAT_EQ(volts, 0.7f);
}

}  // namespace
}  // namespace velorin
