#include "panel/driver_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <utility>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/driver_doubles.h"
#include "support/trainer_fixture.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "files/windows_text.h"
#endif

namespace velorin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The stub runs inside the host: the tests steer it through its control
// file and read what it was asked in its log, both named in the environment
// the host inherits.
class DriverDeviceTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("velorin-driver-" + std::to_string(std::random_device{}()));
    fs::path control = folder / "control.txt";
    fs::path log = folder / "calls.txt";

    void SetUp() override {
        fs::create_directories(folder);
        testing::set_environment("VELORIN_STUB_CONTROL", control.string());
        testing::set_environment("VELORIN_STUB_LOG", log.string());
        steer("");
    }
    void TearDown() override { fs::remove_all(folder); }

    void steer(const std::string& settings) {
        std::ofstream(control, std::ios::binary | std::ios::trunc) << settings;
    }
    void forget_calls() { fs::remove(log); }
    std::vector<std::string> calls() {
        std::vector<std::string> lines;
        std::istringstream in(fs::exists(log) ? testing::read_whole_file(log) : std::string());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    static std::unique_ptr<DriverDevice> open(const std::string& library = testing::stub_driver(),
                                              const fs::path& host = testing::panel_host()) {
        return std::make_unique<DriverDevice>(host, library);
    }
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
    steer("inputs 1 2 3 4 0xFFF\n");
    auto device = open();
    ASSERT_TRUE(device->loaded()) << device->load_error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget_calls();
        c.operate(*device);
        c.operate(*device);
        EXPECT_THAT(calls(), ElementsAre(c.expected_call, c.expected_call));
    }
}

TEST_F(DriverDeviceTest, ReadsReturnTheDriversValuesWithOnlyTheFourIoBits) {
    steer("inputs 0.5 1.25 2.5 4.75 0x3FA\n"  // IO1 and IO3 active, junk above
          "channel 7 1.5\n");
    auto device = open();

    PanelSample sample;
    EXPECT_EQ(device->sample_inputs(sample), 0);
    EXPECT_THAT(sample.volts, ElementsAre(0.5f, 1.25f, 2.5f, 4.75f));
    EXPECT_EQ(sample.io_state, 0xA);

    float volts = -1.0f;
    EXPECT_EQ(device->read_analog_input(7, volts), 0);
    EXPECT_EQ(volts, 1.5f);

    EXPECT_EQ(device->error_text(7), "stub error 7");
}

// The stub fills in its readings even when it reports a failure, so these
// only pass if the device discards them.
TEST_F(DriverDeviceTest, FailedCallsReturnTheDriversCodeAndReadZero) {
    steer("inputs 0.5 1.25 2.5 4.75 0xF\nchannel 7 1.5\n"
          "result AISample 5\nresult EAnalogIn 9\nresult EAnalogOut 3\nresult EDigitalOut 4\n");
    auto device = open();

    PanelSample sample;
    sample.volts = {9.0f, 9.0f, 9.0f, 9.0f};
    sample.io_state = 0xF;
    EXPECT_EQ(device->sample_inputs(sample), 5);
    EXPECT_THAT(sample.volts, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sample.io_state, 0);

    float volts = 9.0f;
    EXPECT_EQ(device->read_analog_input(7, volts), 9);
    EXPECT_EQ(volts, 0.0f);

    EXPECT_EQ(device->write_analog_outputs(1.0f, 2.0f), 3);
    EXPECT_EQ(device->write_digital_line(0, true), 4);
    EXPECT_TRUE(device->loaded()) << "a code from the driver is an answer, not a failure";
}

// No device is how the program learns, at start-up, that the panel is absent:
// every operation must answer "no device" and leave the readings at zero.
TEST_F(DriverDeviceTest, WithoutAUsableDriverEveryOperationReportsNoDevice) {
    struct Case {
        std::string library;
        fs::path host;
        std::string text_start;        // how the error text opens
        std::string reason;            // what it must get across
        std::string missing_function;  // the first of the five the library lacks
    };
    const fs::path host = testing::panel_host();
#ifdef _WIN32
    // The system's own texts, in the user's language.
    const std::string module_not_found = windows::system_error(ERROR_MOD_NOT_FOUND);
    const std::string not_found = windows::system_error(ERROR_FILE_NOT_FOUND);
    const std::vector<Case> cases = {
        {"C:\\nonexistent\\velorin\\ljackuw.dll", host, "ljackuw.dll not loaded: ", module_not_found, ""},
        {"nodriver.dll", host, "nodriver.dll not loaded: ", module_not_found, ""},  // loader search
        {"kernel32.dll", host, "kernel32.dll not loaded: ", "missing function EAnalogIn", "EAnalogIn"},  // not a driver
#else
    // The loader speaks the user's language: a missing file is told by the
    // system's own words for it.
    const std::string not_found = std::strerror(ENOENT);
    const std::vector<Case> cases = {
        {"/nonexistent/velorin/libljackuw.so", host, "libljackuw.so not loaded: ", not_found, ""},
        {"libnodriver.so", host, "libnodriver.so not loaded: ", not_found, ""},  // loader search
        {"libm.so.6", host, "libm.so.6 not loaded: ", "undefined symbol", "EAnalogIn"},  // not a driver
#endif
        {testing::stub_driver_incomplete(), host, "", "GetErrorString", "GetErrorString"},
        {"", host, "driver not loaded: ", "no driver library", ""},
        {testing::stub_driver(), folder / "no-such-host", "cannot start ", not_found, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library + " through " + c.host.string());
        auto device = open(c.library, c.host);
        EXPECT_FALSE(device->loaded());
        EXPECT_THAT(device->load_error(), HasSubstr(c.reason));
        // What the no-connection message tells the user: the library as
        // named, the first function it lacks, the loader's words without the
        // file name they repeat.
        const auto problem = device->driver_problem();
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->library, c.library);
        EXPECT_EQ(problem->missing_function, c.missing_function);
        EXPECT_THAT(problem->loader_reason, HasSubstr(c.reason));
        const std::string file_name = fs::path(c.library).filename().string();
        if (!file_name.empty()) {
            EXPECT_THAT(problem->loader_reason, Not(StartsWith(file_name + ":")));
        }

        PanelSample sample;
        sample.volts = {9.0f, 9.0f, 9.0f, 9.0f};
        sample.io_state = 0xF;
        EXPECT_EQ(device->sample_inputs(sample), kNoDeviceError);
        EXPECT_THAT(sample.volts, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(sample.io_state, 0);

        float volts = 9.0f;
        EXPECT_EQ(device->read_analog_input(7, volts), kNoDeviceError);
        EXPECT_EQ(volts, 0.0f);
        EXPECT_EQ(device->write_analog_outputs(1.0f, 2.0f), kNoDeviceError);
        EXPECT_EQ(device->write_digital_line(3, true), kNoDeviceError);

        const std::string text = device->error_text(kNoDeviceError);
        EXPECT_LE(text.size(), 50u);
        EXPECT_THAT(text, StartsWith(c.text_start));
    }
    EXPECT_THAT(calls(), IsEmpty()) << "no driver function ran";
}

// A driver that dies or stops answering inside a call costs that call (at
// most the call limit) and the calls up to the next scan, which starts a
// new host (after a hang, a pause later); the reason is the error text, and
// stderr has it once.
TEST_F(DriverDeviceTest, ACrashOrAHangFailsTheCallAndTheNextScanStartsAFreshHost) {
    struct Case {
        const char* fault;
        const char* reason;
    };
    const std::string hung = "AISample: no answer within 500 ms";
    const Case cases[] = {
        {"crash AISample\n", "AISample: driver host ended"},
        {"hang AISample\n", hung.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        steer(std::string("inputs 0.5 1.25 2.5 4.75 0xF\n") + c.fault);
        auto device = open();
        ASSERT_TRUE(device->loaded()) << device->load_error();
        ::testing::internal::CaptureStderr();

        PanelSample sample;
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(device->sample_inputs(sample), kNoDeviceError);
        const auto took = std::chrono::steady_clock::now() - before;
        EXPECT_LT(took, DriverDevice::kCallLimit + 1s) << "bounded by the call limit";
        EXPECT_THAT(sample.volts, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(sample.io_state, 0);
        EXPECT_FALSE(device->loaded());
        // A host that takes longer than the limit to die (a machine under
        // heavy load) counts as hung, which is what the program then saw.
        const std::string reason = took < DriverDevice::kCallLimit ? c.reason : hung;
        EXPECT_THAT(device->load_error(), StartsWith(reason));
        EXPECT_THAT(device->error_text(kNoDeviceError), StartsWith(reason));
        ASSERT_TRUE(device->driver_problem());
        EXPECT_THAT(device->driver_problem()->loader_reason, StartsWith(reason));

        // Until the next scan nothing reaches a driver: a shutdown's sixteen
        // lamp writes must not each wait for a hung driver.
        forget_calls();
        EXPECT_EQ(device->write_digital_line(3, true), kNoDeviceError);
        EXPECT_EQ(device->write_analog_outputs(1.0f, 2.0f), kNoDeviceError);
        EXPECT_THAT(calls(), IsEmpty());

        // The next scan starts a new host, which the same fault strikes; one
        // that hung waits its pause first, each scan meanwhile failing at once.
        if (reason == hung) {
            const auto scan = std::chrono::steady_clock::now();
            EXPECT_EQ(device->sample_inputs(sample), kNoDeviceError);
            EXPECT_LT(std::chrono::steady_clock::now() - scan, DriverDevice::kCallLimit / 2) << "no new host yet";
            EXPECT_THAT(calls(), IsEmpty());
            std::this_thread::sleep_for(DriverDevice::kPauseAfterHang);
        }
        EXPECT_EQ(device->sample_inputs(sample), kNoDeviceError) << "the same fault strikes the new host";
        EXPECT_THAT(calls(), ElementsAre(StartsWith("AISample")));
        const std::string report = ::testing::internal::GetCapturedStderr();
        const std::string line = "velorin: panel driver: " + device->load_error();
        EXPECT_THAT(report, HasSubstr(line));
        EXPECT_EQ(report.find(line), report.rfind(line)) << "reported once\n" << report;

        steer("inputs 0.5 1.25 2.5 4.75 0xF\n");
        if (reason == hung) std::this_thread::sleep_for(DriverDevice::kPauseAfterHang);
        EXPECT_EQ(device->sample_inputs(sample), 0);
        EXPECT_THAT(sample.volts, ElementsAre(0.5f, 1.25f, 2.5f, 4.75f));
        EXPECT_TRUE(device->loaded());
        EXPECT_THAT(device->load_error(), IsEmpty());
        EXPECT_FALSE(device->driver_problem()) << "a working host leaves nothing to report";
        EXPECT_EQ(device->write_digital_line(3, true), 0);
    }
}

// What no device can read is a failed call, as if the device had reported
// one: no input, 0 V, and the reason on stderr once however often it comes.
TEST_F(DriverDeviceTest, ReadingsNoDeviceGivesFailTheCallAndReadNothing) {
    struct Case {
        const char* settings;
        const char* reason;
    };
    const Case cases[] = {
        {"inputs nan 1 2 3 0x5\n", "AISample: impossible reading (nan V on AI0)"},
        {"inputs 1 2 inf 3 0x5\n", "AISample: impossible reading (inf V on AI2)"},
        {"inputs 1 2 3 -inf 0x5\n", "AISample: impossible reading (-inf V on AI3)"},
        {"inputs 1 3e38 3 4 0x5\n", "AISample: impossible reading (3e+38 V on AI1)"},
        {"inputs 1 2 3 4 -1\n", "AISample: impossible reading (state word -1)"},
        {"inputs 1 2 3 4 0x7FFFFFFF\n", "AISample: impossible reading (state word 2147483647)"},
        {"channel 7 nan\n", "EAnalogIn: impossible reading (nan V on AI7)"},
        {"channel 7 inf\n", "EAnalogIn: impossible reading (inf V on AI7)"},
        {"channel 7 -inf\n", "EAnalogIn: impossible reading (-inf V on AI7)"},
        {"channel 7 3e38\n", "EAnalogIn: impossible reading (3e+38 V on AI7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        steer(c.settings);
        auto device = open();
        ::testing::internal::CaptureStderr();
        for (int scan = 0; scan < 3; ++scan) {
            PanelSample sample;
            float volts = 9.0f;
            const bool analog_in = std::string(c.reason).starts_with("EAnalogIn");
            const int code = analog_in ? device->read_analog_input(7, volts) : device->sample_inputs(sample);
            EXPECT_EQ(code, kNoDeviceError);
            EXPECT_THAT(sample.volts, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_EQ(sample.io_state, 0);
            if (analog_in) {
                EXPECT_EQ(volts, 0.0f);
            }
            EXPECT_EQ(device->write_digital_line(3, true), 0) << "the driver still answers";
        }
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(report, "velorin: panel driver: " + std::string(c.reason) + "\n");
    }
}

TEST_F(DriverDeviceTest, AnalogOutputsNeverReceiveVoltsThatAreNoNumber) {
    auto device = open();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> refused[] = {{nan, 2.5f}, {2.5f, nan}, {inf, 2.5f}, {2.5f, -inf}};
    ::testing::internal::CaptureStderr();
    for (const auto& [ao0, ao1] : refused) EXPECT_EQ(device->write_analog_outputs(ao0, ao1), kNoDeviceError);
    ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(calls(), IsEmpty()) << "nothing reached the driver";
    EXPECT_EQ(device->write_analog_outputs(0.0f, 5.0f), 0);
    EXPECT_THAT(calls(), ElementsAre("EAnalogOut id=0 demo=0 ao0=0.000 ao1=5.000"));
}

// A driver that leaks is stopped at the host's memory limit, long before
// the lab PC runs short; the next scan starts a new host.
TEST_F(DriverDeviceTest, ADriverThatLeaksIsEndedAtTheHostsMemoryLimit) {
    steer("leak AISample\n");
    auto device = open();
    ASSERT_TRUE(device->loaded()) << device->load_error();
    ::testing::internal::CaptureStderr();
    PanelSample sample;
    EXPECT_EQ(device->sample_inputs(sample), kNoDeviceError);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(device->load_error(), "AISample: driver host ended (its driver used more than 256 MB)");
    steer("inputs 0.5 1.25 2.5 4.75 0x5\n");
    EXPECT_EQ(device->sample_inputs(sample), 0);
}

TEST_F(DriverDeviceTest, AnAnswerOfNoKnownFormatFailsTheCall) {
    auto device = open(testing::stub_driver(), VELORIN_GARBLING_HOST_PATH);
    EXPECT_FALSE(device->loaded());
    EXPECT_EQ(device->load_error(), "garbled answer to start-up");
    PanelSample sample;
    EXPECT_EQ(device->sample_inputs(sample), kNoDeviceError);
    EXPECT_EQ(device->load_error(), "garbled answer to start-up");
}

// Standard output of the host carries the answers: a driver that prints
// there must not be able to corrupt them.
TEST_F(DriverDeviceTest, ADriverThatPrintsDoesNotDisturbTheAnswers) {
    steer("inputs 0.5 1.25 2.5 4.75 0x5\nchatter AISample\nchatter EDigitalOut\n");
    auto device = open();
    PanelSample sample;
    EXPECT_EQ(device->sample_inputs(sample), 0);
    EXPECT_THAT(sample.volts, ElementsAre(0.5f, 1.25f, 2.5f, 4.75f));
    EXPECT_EQ(device->write_digital_line(3, true), 0);
    EXPECT_EQ(device->sample_inputs(sample), 0);
    EXPECT_EQ(sample.io_state, 0x5);
    EXPECT_TRUE(device->loaded()) << device->load_error();
}

}  // namespace
}  // namespace velorin
