/*
 * Keeps a panel device on one worker thread and answers callers from state shared under a single
 * mutex. Callers leave a request in a field and signal work_; the worker lets the mutex go while
 * the device samples, writes or looks up a text, and signals done_ when an input is in. Samples
 * are matched by counters, analog reads by id, and outputs by comparing the wanted state with the
 * shown one. sample_inputs keeps its code and text for the error_text call that follows.
 */
#include "panel/background_device.h"

#include <iostream>
#include <utility>

namespace velorin {

namespace {

const std::string& stale_text() {
    static const std::string text = "AISample: no answer within " + std::to_string(BackgroundDevice::kReadingLimit.count()) + " ms";
    return text;
}

}  // namespace

BackgroundDevice::BackgroundDevice(PanelDevice& device) : device_(device), problem_(device.driver_problem()) {
    // A device that cannot be used says why without asking a driver.
    if (problem_) told_text_ = device.error_text(kNoDeviceError);
    // Until its first answer the device reads as released, and the limit
    // counts from now.
    reading_.at = Clock::now();
    // Started last, because run() uses the other members at once.
    thread_ = std::thread([this] { run(); });
}

BackgroundDevice::~BackgroundDevice() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the worker cannot miss it between testing has_work() and falling
        // asleep.
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

std::optional<DriverProblem> BackgroundDevice::driver_problem() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return problem_;
}

int BackgroundDevice::sample_inputs(PanelSample& sample) {
    std::unique_lock<std::mutex> lock(mutex_);
    // With 6 samples asked so far, this scan is number 7 and waits for samples_taken_ to reach 7.
    const unsigned asked = ++samples_asked_;
    work_.notify_one();
    // A timeout is no failure here: the scan goes on with the newest reading, which still counts
    // at 1200 ms old but not at 1600 ms.
    done_.wait_for(lock, kScanBudget, [&] { return samples_taken_ >= asked; });
    sample = PanelSample{};
    if (Clock::now() - reading_.at > kReadingLimit) {
        if (!stale_reported_) std::cerr << "velorin: panel driver: " << stale_text() << "\n";
        stale_reported_ = true;
        told_code_ = kNoDeviceError;
        told_text_ = stale_text();
        return told_code_;
    }
    stale_reported_ = false;
    if (reading_.code == 0) sample = reading_.sample;
    told_code_ = reading_.code;
    told_text_ = reading_.text;
    return told_code_;
}

int BackgroundDevice::read_analog_input(int channel, float& volts) {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned id = analog_in_ ? analog_in_->id + 1 : 1;
    // The single slot is overwritten, and the new id makes the worker drop a late answer to an
    // earlier request.
    analog_in_ = AnalogIn{id, channel, std::nullopt, 0};
    work_.notify_one();
    const bool answered = done_.wait_for(lock, kReadingLimit, [&] { return analog_in_->code.has_value(); });
    volts = answered && *analog_in_->code == 0 ? analog_in_->volts : 0.0f;
    return answered ? *analog_in_->code : kNoDeviceError;
}

int BackgroundDevice::write_analog_outputs(float ao0_volts, float ao1_volts) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded even when the result is kNoDeviceError, so the worker can still write the volts
    // after a later sample.
    analog_wanted_ = AnalogOutputs{ao0_volts, ao1_volts};
    outputs_changed_ = true;
    work_.notify_one();
    return write_result();
}

int BackgroundDevice::write_digital_line(int line, bool on) {
    if (line < 0 || line >= kLines) return kNoDeviceError;
    std::lock_guard<std::mutex> lock(mutex_);
    lines_wanted_[static_cast<std::size_t>(line)] = on;
    outputs_changed_ = true;
    work_.notify_one();
    return write_result();
}

std::string BackgroundDevice::error_text(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Compared first, because the text of kNoDeviceError varies with its cause and is not kept in
    // texts_.
    if (code == told_code_) return told_text_;
    if (const auto known = texts_.find(code); known != texts_.end()) return known->second;
    text_asked_ = code;
    work_.notify_one();
    return {};
}

// Call with mutex_ held. The worker tests this before it sleeps, so a request made while it was
// busy is not missed.
bool BackgroundDevice::has_work() const {
    return stopping_ || samples_taken_ != samples_asked_ || (analog_in_ && !analog_in_->code) || text_asked_ ||
           outputs_changed_;
}

void BackgroundDevice::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return has_work(); });
        if (stopping_) {
            // The shutdown's last lamps and outputs reach the device.
            outputs_changed_ = true;
            write_outputs(lock);
            return;
        }
        read_analog_in(lock);
        take_sample(lock);
        fetch_text(lock);
        write_outputs(lock);
        // Read after the steps, whose device calls may have changed it; write_result() answers
        // from this copy.
        problem_ = device_.driver_problem();
    }
}

void BackgroundDevice::read_analog_in(std::unique_lock<std::mutex>& lock) {
    if (!analog_in_ || analog_in_->code) return;
    const AnalogIn asked = *analog_in_;
    lock.unlock();
    float volts = 0;
    const int code = device_.read_analog_input(asked.channel, volts);
    lock.lock();
    if (analog_in_ && analog_in_->id == asked.id) {
        analog_in_->code = code;
        analog_in_->volts = volts;
    }
    done_.notify_all();
}

void BackgroundDevice::take_sample(std::unique_lock<std::mutex>& lock) {
    if (samples_taken_ == samples_asked_) return;
    // Noted before the lock goes: a scan that asks during the device call gets a higher number,
    // which this sample does not count as answered.
    const unsigned asked = samples_asked_;
    lock.unlock();
    Reading reading;
    reading.code = device_.sample_inputs(reading.sample);
    lock.lock();
    // A code's text is the device's own and does not change, except that of
    // a failure, which says why.
    const auto known = texts_.find(reading.code);
    if (reading.code != kNoDeviceError && known != texts_.end()) {
        reading.text = known->second;
    } else {
        lock.unlock();
        reading.text = device_.error_text(reading.code);
        lock.lock();
        if (reading.code != kNoDeviceError) texts_[reading.code] = reading.text;
    }
    reading.at = Clock::now();
    reading_ = std::move(reading);
    samples_taken_ = asked;
    // A write that failed is tried again after each sample.
    outputs_changed_ = true;
    done_.notify_all();
}

void BackgroundDevice::fetch_text(std::unique_lock<std::mutex>& lock) {
    if (!text_asked_) return;
    const int code = *text_asked_;
    // Cleared before the lock goes, so a code asked for meanwhile stays pending.
    text_asked_.reset();
    lock.unlock();
    std::string text = device_.error_text(code);
    lock.lock();
    if (code != kNoDeviceError) texts_[code] = std::move(text);
}

void BackgroundDevice::write_outputs(std::unique_lock<std::mutex>& lock) {
    if (!outputs_changed_) return;
    // Cleared before writing, so a state handed over during a device call starts another round.
    outputs_changed_ = false;
    // Each output its newest state, unless the device shows it already. A
    // scan waiting for its sample gets it after one write: a slow driver
    // then writes one output between two samples, in turn, so none waits
    // behind the others and the readings stay fresh.
    for (int checked = 0; checked < kOutputs; ++checked) {
        // The turn carries over between calls: after D15 (15) come the analog outputs (16), then
        // D0 (0).
        const int output = next_output_;
        next_output_ = (next_output_ + 1) % kOutputs;
        if (!write_output(lock, output)) continue;
        if (!stopping_ && samples_taken_ != samples_asked_) {
            outputs_changed_ = true;
            work_.notify_one();
            return;
        }
    }
}

bool BackgroundDevice::write_output(std::unique_lock<std::mutex>& lock, int output) {
    if (output == kAnalogOutput) {
        if (!analog_wanted_ || analog_wanted_ == analog_shown_) return false;
        const AnalogOutputs wanted = *analog_wanted_;
        lock.unlock();
        const int code = device_.write_analog_outputs(wanted.ao0, wanted.ao1);
        lock.lock();
        // A failure empties the shown state, which then differs from the wanted one, so a later
        // pass writes it again.
        analog_shown_ = code == 0 ? std::optional<AnalogOutputs>(wanted) : std::nullopt;
        return true;
    }
    const auto line = static_cast<std::size_t>(output);
    const std::optional<bool> wanted = lines_wanted_[line];
    if (!wanted || wanted == lines_shown_[line]) return false;
    lock.unlock();
    const int code = device_.write_digital_line(output, *wanted);
    lock.lock();
    // Records the value sent, as lines_wanted_ may have changed during the call.
    lines_shown_[line] = code == 0 ? wanted : std::nullopt;
    return true;
}

}  // namespace velorin
