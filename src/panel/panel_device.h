#pragma once
// The instructor panel as the program sees it: the five operations of the
// data-acquisition device. Every operation returns the device's error code,
// 0 meaning success.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velorin {

// Error code the device reports when no device answers.
inline constexpr int kNoDeviceError = 2;

struct PanelSample {
    std::array<float, 4> volts{};  // AI0..AI3, single-ended
    int32_t io_state = 0;          // bits 0..3: IO0..IO3, 1 = active
};

// No velorin-panel-host can load the driver library: it is 32-bit and the
// 32-bit host is not installed, or it is no 32-bit or 64-bit Windows
// library. The hosts as the message names them.
struct HostMismatch {
    bool library_is_32bit = false;
    std::string host64, host32;
};

// Why the device cannot be reached at all: its driver library did not load,
// or lacks one of the functions the program calls, or no host can load it.
struct DriverProblem {
    std::string library;           // the library as named to the loader
    std::string missing_function;  // empty when the library itself did not load
    std::string loader_reason;     // the system loader's own words
    std::optional<HostMismatch> host_mismatch;
};

class PanelDevice {
public:
    virtual ~PanelDevice() = default;

    // Nothing for a device that has no driver of its own to load.
    virtual std::optional<DriverProblem> driver_problem() const { return std::nullopt; }

    // AISample on channels 0..3, gain 0, calibration on, LED on, IO lines not
    // written. After a failed read the sample stays at 0 V and no input active.
    virtual int sample_inputs(PanelSample& sample) = 0;
    // EAnalogIn on one channel with gain 0.
    virtual int read_analog_input(int channel, float& volts) = 0;
    // EAnalogOut: both analog outputs in one call.
    virtual int write_analog_outputs(float ao0_volts, float ao1_volts) = 0;
    // EDigitalOut on one of the D lines 0..15.
    virtual int write_digital_line(int line, bool on) = 0;
    // GetErrorString: the device's text for an error code (at most 50 chars).
    virtual std::string error_text(int code) = 0;
};

}  // namespace velorin
