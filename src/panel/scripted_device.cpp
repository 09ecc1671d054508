/*
 * Answers device calls from preset fields and logs them in call order, failed ones included;
 * outputs are stored only when the call succeeds.
 */
#include "panel/scripted_device.h"

namespace velorin {

int ScriptedDevice::sample_inputs(PanelSample& sample) {
    if (record_calls) calls.push_back({Call::Op::SampleInputs});
    sample = result == 0 ? inputs : PanelSample{};
    return result;
}

int ScriptedDevice::read_analog_input(int channel, float& volts) {
    if (record_calls) calls.push_back({Call::Op::ReadAnalogInput, channel});
    // Only channel 7 has a programmed voltage; other channels read 0 V and still return success.
    volts = result == 0 && channel == 7 ? ai7_volts : 0;
    return result;
}

int ScriptedDevice::write_analog_outputs(float v0, float v1) {
    if (record_calls) calls.push_back({Call::Op::WriteAnalogOutputs, 0, false, v0, v1});
    // The analog-output code wins when nonzero; otherwise the general result applies.
    const int code = analog_output_result ? analog_output_result : result;
    if (code == 0) ao0 = v0, ao1 = v1;
    return code;
}

int ScriptedDevice::write_digital_line(int line, bool on) {
    if (record_calls) calls.push_back({Call::Op::WriteDigitalLine, line, on});
    // A line outside 0..15 is logged but not stored.
    if (result == 0 && line >= 0 && line < 16) lines[static_cast<size_t>(line)] = on;
    return result;
}

std::string ScriptedDevice::error_text(int code) {
    if (record_calls) calls.push_back({Call::Op::ErrorText, code});
    return code == 0 ? "No error" : "Error " + std::to_string(code);
}

}  // namespace velorin
