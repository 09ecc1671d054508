#pragma once
// The panel device on a thread of its own, so that the windows never wait
// on the driver. A scan asks for a fresh sample and waits for it at most
// kScanBudget; a driver slower than that is read at its own pace, each scan
// taking the newest reading it gave. Lamps and analog outputs are handed
// over without waiting: the thread writes the newest state of each output,
// skips what the device already shows, and tries again after a failure.
// A reading older than kReadingLimit is a failed scan (the driver hangs, or
// a new host is loading it): the pedals read as released, as for any failed
// call.

#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "panel/panel_device.h"

namespace velorin {

class BackgroundDevice final : public PanelDevice {
public:
    // The most a scan waits for the driver, whatever the driver does.
    static constexpr std::chrono::milliseconds kScanBudget{10};
    // How old the newest reading may be before a scan counts as failed: a
    // driver answering each call within its limit keeps its readings within
    // this, one hung in a call (or loading for seconds) does not.
    static constexpr std::chrono::milliseconds kReadingLimit{1500};

    // `device` is used only by this object's thread from now on.
    explicit BackgroundDevice(PanelDevice& device);
    // Writes what is still to be written (each call within the device's own
    // limits), then ends the thread.
    ~BackgroundDevice() override;
    BackgroundDevice(const BackgroundDevice&) = delete;
    BackgroundDevice& operator=(const BackgroundDevice&) = delete;

    std::optional<DriverProblem> driver_problem() const override;
    int sample_inputs(PanelSample& sample) override;
    // Waits for the answer (start-up's calibration), at most kReadingLimit.
    int read_analog_input(int channel, float& volts) override;
    // These two return at once: kNoDeviceError while the device cannot be
    // used, else 0.
    int write_analog_outputs(float ao0_volts, float ao1_volts) override;
    int write_digital_line(int line, bool on) override;
    // The text of the newest reading's code, or of a code seen before; an
    // unknown code's text is asked for and comes with a later call.
    std::string error_text(int code) override;

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kLines = 16;
    // The outputs in the order they are written in turn: D0..D15, then both
    // analog outputs as one.
    static constexpr int kAnalogOutput = kLines;
    static constexpr int kOutputs = kLines + 1;

    struct Reading {
        int code = kNoDeviceError;
        PanelSample sample;
        std::string text;
        Clock::time_point at{};
    };
    struct AnalogOutputs {
        float ao0 = 0, ao1 = 0;
        bool operator==(const AnalogOutputs&) const = default;
    };
    struct AnalogIn {
        unsigned id = 0;
        int channel = 0;
        std::optional<int> code;
        float volts = 0;
    };

    // The thread's loop. Its steps take the lock held and let it go while
    // the device works.
    void run();
    void read_analog_in(std::unique_lock<std::mutex>& lock);
    void take_sample(std::unique_lock<std::mutex>& lock);
    void fetch_text(std::unique_lock<std::mutex>& lock);
    void write_outputs(std::unique_lock<std::mutex>& lock);
    // Writes one output if the device does not show its state; whether it did.
    bool write_output(std::unique_lock<std::mutex>& lock, int output);
    bool has_work() const;
    int write_result() const { return problem_ ? kNoDeviceError : 0; }

    PanelDevice& device_;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    bool stopping_ = false;

    // Asked by the program.
    unsigned samples_asked_ = 0;
    std::array<std::optional<bool>, kLines> lines_wanted_{};
    std::optional<AnalogOutputs> analog_wanted_;
    std::optional<AnalogIn> analog_in_;
    std::optional<int> text_asked_;
    // A new state to write, or a sample after which a failed write is tried again.
    bool outputs_changed_ = false;
    int next_output_ = 0;

    // Given by the device.
    unsigned samples_taken_ = 0;
    Reading reading_;
    std::array<std::optional<bool>, kLines> lines_shown_{};
    std::optional<AnalogOutputs> analog_shown_;
    std::map<int, std::string> texts_;
    std::optional<DriverProblem> problem_;
    // What the last scan was told, for the error text it asks for next.
    int told_code_ = kNoDeviceError;
    std::string told_text_;
    bool stale_reported_ = false;

    std::thread thread_;
};

}  // namespace velorin
