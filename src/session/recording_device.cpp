/*
 * Passes calls on to the real device and remembers their outcome. A sample taken ahead waits in
 * ahead_ until sample_inputs uses it up, so the scan gets the very reading that was compared and
 * logged, while last_ stays for the next comparison.
 */
#include "session/recording_device.h"

namespace velorin {

bool RecordingDevice::take_sample_ahead() {
    Reading r;
    r.code = device_.sample_inputs(r.sample);
    // A failed read gives no input, whatever the device left in the sample.
    if (r.code != 0) r.sample = {};
    // The first sample counts as changed even if it equals the initial zeros.
    const bool changed = !sampled_ || r.code != last_.code || r.sample.volts != last_.sample.volts ||
                         r.sample.io_state != last_.sample.io_state;
    sampled_ = true;
    last_ = r;
    ahead_ = r;
    return changed;
}

int RecordingDevice::sample_inputs(PanelSample& sample) {
    if (!ahead_) take_sample_ahead();
    sample = ahead_->sample;
    const int code = ahead_->code;
    ahead_.reset();
    return code;
}

int RecordingDevice::read_analog_input(int channel, float& volts) {
    const int code = device_.read_analog_input(channel, volts);
    if (channel == 7) ai7_volts_ = code == 0 ? volts : 0;
    return code;
}

int RecordingDevice::write_analog_outputs(float ao0_volts, float ao1_volts) {
    return device_.write_analog_outputs(ao0_volts, ao1_volts);
}

int RecordingDevice::write_digital_line(int line, bool on) {
    const int code = device_.write_digital_line(line, on);
    // Only a successful write to a line from 0 to 15 changes the kept state.
    if (code == 0 && line >= 0 && line < static_cast<int>(lines_.size())) lines_[static_cast<size_t>(line)] = on;
    return code;
}

}  // namespace velorin
