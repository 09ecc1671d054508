#include "panel/driver_device.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace velorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The stub's control functions. Opening the stub again hands back the handle
// DriverDevice already holds, so both see the same log and settings.
struct StubControls {
    void (*reset)() = nullptr;
    void (*set_inputs)(float, float, float, float, long) = nullptr;
    void (*set_channel_volts)(long, float) = nullptr;
    void (*set_result)(const char*, long) = nullptr;
    int (*call_count)() = nullptr;
    const char* (*call)(int) = nullptr;

    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        for (int i = 0; i < call_count(); ++i) lines.emplace_back(call(i));
        return lines;
    }
};

template <typename Fn>
void bind(void* handle, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    ASSERT_NE(fn, nullptr) << name << ": " << dlerror();
}

class DriverDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = dlopen(VELORIN_STUB_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        ASSERT_NO_FATAL_FAILURE(bind(handle_, "stub_reset", stub_.reset));
        ASSERT_NO_FATAL_FAILURE(bind(handle_, "stub_set_inputs", stub_.set_inputs));
        ASSERT_NO_FATAL_FAILURE(bind(handle_, "stub_set_channel_volts", stub_.set_channel_volts));
        ASSERT_NO_FATAL_FAILURE(bind(handle_, "stub_set_result", stub_.set_result));
        ASSERT_NO_FATAL_FAILURE(bind(handle_, "stub_call_count", stub_.call_count));
        ASSERT_NO_FATAL_FAILURE(bind(handle_, "stub_call", stub_.call));
        stub_.reset();
        ASSERT_TRUE(device_.loaded()) << device_.load_error();
    }

    void TearDown() override {
        if (handle_ != nullptr) {
            stub_.reset();
            dlclose(handle_);
        }
    }

    DriverDevice device_{VELORIN_STUB_DRIVER_PATH};
    StubControls stub_;
    void* handle_ = nullptr;
};

// Each operation runs twice: the stub writes a non-zero device ID and a busy
// IO word back through its pointers, so any value carried over from the first
// call shows up in the second call's line.
TEST_F(DriverDeviceTest, EachOperationPassesTheDriverExactlyTheseArguments) {
    struct Case {
        const char* name;
        std::function<void(DriverDevice&)> operate;
        std::string expected_call;
    };
    const std::vector<Case> cases = {
        {"sample",
         [](DriverDevice& d) {
             PanelSample s;
             d.sample_inputs(s);
         },
         "AISample id=0 demo=0 stateIO=0 updateIO=0 ledOn=1 numChannels=4 channels=0,1,2,3 "
         "gains=0,0,0,0 disableCal=0"},
        {"analog in",
         [](DriverDevice& d) {
             float v = 0;
             d.read_analog_input(7, v);
         },
         "EAnalogIn id=0 demo=0 channel=7 gain=0"},
        {"analog out", [](DriverDevice& d) { d.write_analog_outputs(1.25f, 3.5f); },
         "EAnalogOut id=0 demo=0 ao0=1.250 ao1=3.500"},
        {"lamp on", [](DriverDevice& d) { d.write_digital_line(5, true); },
         "EDigitalOut id=0 demo=0 channel=5 writeD=1 state=1"},
        {"lamp off", [](DriverDevice& d) { d.write_digital_line(15, false); },
         "EDigitalOut id=0 demo=0 channel=15 writeD=1 state=0"},
        {"error text", [](DriverDevice& d) { d.error_text(7); },
         "GetErrorString errorcode=7 buffer=zeroed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stub_.reset();
        stub_.set_inputs(1.0f, 2.0f, 3.0f, 4.0f, 0xFFF);
        c.operate(device_);
        c.operate(device_);
        EXPECT_THAT(stub_.calls(), ElementsAre(c.expected_call, c.expected_call));
    }
}

TEST_F(DriverDeviceTest, ReadsReturnTheDriversValuesWithOnlyTheFourIoBits) {
    stub_.set_inputs(0.5f, 1.25f, 2.5f, 4.75f, 0x3FA);  // IO1 and IO3 active, junk above
    stub_.set_channel_volts(7, 1.5f);

    PanelSample sample;
    EXPECT_EQ(device_.sample_inputs(sample), 0);
    EXPECT_THAT(sample.volts, ElementsAre(0.5f, 1.25f, 2.5f, 4.75f));
    EXPECT_EQ(sample.io_state, 0xA);

    float volts = -1.0f;
    EXPECT_EQ(device_.read_analog_input(7, volts), 0);
    EXPECT_EQ(volts, 1.5f);

    EXPECT_EQ(device_.error_text(7), "stub error 7");
}

// The stub fills in its readings even when it reports a failure, so these
// only pass if the device discards them.
TEST_F(DriverDeviceTest, FailedCallsReturnTheDriversCodeAndReadZero) {
    stub_.set_inputs(0.5f, 1.25f, 2.5f, 4.75f, 0xF);
    stub_.set_channel_volts(7, 1.5f);
    stub_.set_result("AISample", 5);
    stub_.set_result("EAnalogIn", 9);
    stub_.set_result("EAnalogOut", 3);
    stub_.set_result("EDigitalOut", 4);

    PanelSample sample;
    sample.volts = {9.0f, 9.0f, 9.0f, 9.0f};
    sample.io_state = 0xF;
    EXPECT_EQ(device_.sample_inputs(sample), 5);
    EXPECT_THAT(sample.volts, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sample.io_state, 0);

    float volts = 9.0f;
    EXPECT_EQ(device_.read_analog_input(7, volts), 9);
    EXPECT_EQ(volts, 0.0f);

    EXPECT_EQ(device_.write_analog_outputs(1.0f, 2.0f), 3);
    EXPECT_EQ(device_.write_digital_line(0, true), 4);
}

// No device is how the program learns, at start-up, that the panel is absent:
// every operation must answer "no device" and leave the readings at zero.
TEST(DriverDeviceWithoutDriverTest, EveryOperationReportsNoDevice) {
    struct Case {
        const char* library;
        const char* file_name;
        std::string reason;  // what the loader's text must get across
        const char* missing_function;
    };
    // The loader speaks the user's language: a missing file is told by the
    // system's own words for it.
    const std::string missing = std::strerror(ENOENT);
    const Case cases[] = {
        {"/nonexistent/velorin/libljackuw.so", "libljackuw.so", missing, ""},
        {"libnodriver.so", "libnodriver.so", missing, ""},  // bare name, loader search
        {"libm.so.6", "libm.so.6", "undefined symbol", "EAnalogIn"},  // present, but not a driver
        {"", "driver", "no driver library", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        DriverDevice device{c.library};
        EXPECT_FALSE(device.loaded());
        EXPECT_THAT(device.load_error(), HasSubstr(c.reason));
        // What the no-connection message tells the user: the library as
        // named, the first function it lacks, the loader's words without the
        // file name they repeat.
        const auto problem = device.driver_problem();
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->library, c.library);
        EXPECT_EQ(problem->missing_function, c.missing_function);
        EXPECT_THAT(problem->loader_reason, HasSubstr(c.reason));
        if (*c.file_name != 0) {
            EXPECT_THAT(problem->loader_reason, Not(StartsWith(std::string(c.file_name) + ":")));
        }

        PanelSample sample;
        sample.volts = {9.0f, 9.0f, 9.0f, 9.0f};
        sample.io_state = 0xF;
        EXPECT_EQ(device.sample_inputs(sample), kNoDeviceError);
        EXPECT_THAT(sample.volts, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(sample.io_state, 0);

        float volts = 9.0f;
        EXPECT_EQ(device.read_analog_input(7, volts), kNoDeviceError);
        EXPECT_EQ(volts, 0.0f);
        EXPECT_EQ(device.write_analog_outputs(1.0f, 2.0f), kNoDeviceError);
        EXPECT_EQ(device.write_digital_line(3, true), kNoDeviceError);

        const std::string text = device.error_text(kNoDeviceError);
        EXPECT_LE(text.size(), 50u);
        const std::string lead = std::string(c.file_name) + " not loaded: ";
        EXPECT_THAT(text, StartsWith(lead));
        // The loader's reason, as much of it as fits.
        const std::string shown = text.substr(std::min(lead.size(), text.size()));
        EXPECT_FALSE(shown.empty());
        EXPECT_THAT(device.load_error(), HasSubstr(shown));
    }
}

}  // namespace
}  // namespace velorin
