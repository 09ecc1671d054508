#pragma once
// The device as a session log sees it: every call goes to the real device,
// and what the program read from it and wrote to it is kept. The next scan's
// sample can be taken ahead of its tick, so its line is logged (and traced)
// before the scan reads it, as a replay feeds it.

#include <array>
#include <optional>
#include <string>

#include "panel/panel_device.h"

namespace velorin {

class RecordingDevice final : public PanelDevice {
public:
    explicit RecordingDevice(PanelDevice& device) : device_(device) {}

    struct Reading {
        int code = 0;
        PanelSample sample;
    };
    // Samples the device now for the next sample_inputs call; true when the
    // reading differs from the one before it.
    bool take_sample_ahead();
    const Reading& last_reading() const { return last_; }
    // The analog-zero reading of AI7 at start-up.
    float ai7_volts() const { return ai7_volts_; }
    const std::array<bool, 16>& lines() const { return lines_; }

    int sample_inputs(PanelSample& sample) override;
    int read_analog_input(int channel, float& volts) override;
    int write_analog_outputs(float ao0_volts, float ao1_volts) override;
    int write_digital_line(int line, bool on) override;
    std::string error_text(int code) override { return device_.error_text(code); }
    std::optional<DriverProblem> driver_problem() const override { return device_.driver_problem(); }

private:
    PanelDevice& device_;
    std::optional<Reading> ahead_;
    Reading last_;
    bool sampled_ = false;
    float ai7_volts_ = 0;
    std::array<bool, 16> lines_{};
};

}  // namespace velorin
