#pragma once
// The device of tests and the headless runner: it returns programmed inputs
// and records every call, so the order of the program's device calls can be
// checked.

#include <array>
#include <string>
#include <vector>

#include "panel/panel_device.h"

namespace velorin {

class ScriptedDevice final : public PanelDevice {
public:
    struct Call {
        enum class Op { SampleInputs, ReadAnalogInput, WriteAnalogOutputs, WriteDigitalLine, ErrorText };
        Op op;
        int channel = 0;     // analog input channel, digital line or error code
        bool on = false;     // digital line state
        float ao0 = 0, ao1 = 0;
    };

    int sample_inputs(PanelSample& sample) override;
    int read_analog_input(int channel, float& volts) override;
    int write_analog_outputs(float ao0_volts, float ao1_volts) override;
    int write_digital_line(int line, bool on) override;
    std::string error_text(int code) override;

    // Programmed inputs.
    PanelSample inputs;
    float ai7_volts = 0;
    // Error code every operation returns (0 = success). A failed sample or
    // read leaves the readings at 0, as the hardware does.
    int result = 0;
    // Error code of the analog-output calls only, when set (e.g. no device).
    int analog_output_result = 0;

    // What the program wrote.
    std::vector<Call> calls;
    std::array<bool, 16> lines{};
    float ao0 = 0, ao1 = 0;
    bool record_calls = true;  // long runs switch the log off
};

}  // namespace velorin
