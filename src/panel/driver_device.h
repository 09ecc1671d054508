#pragma once
// The panel device backed by the vendor's driver library. The library runs
// in its own process, velorin-panel-host, so a driver that crashes or hangs
// (a USB fault) costs one failed call, never the program: each call has a
// time limit, and a host that failed is replaced at the next panel scan.
// Each call waits for the driver: the program makes them from a thread of
// their own (BackgroundDevice), never from the windows'.

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "panel/host_protocol.h"
#include "panel/panel_device.h"

namespace velorin {

class HostProcess;

class DriverDevice final : public PanelDevice {
public:
    // The longest a driver call may take before it counts as hung.
    static constexpr std::chrono::milliseconds kCallLimit{500};
    // After a hung call the next host starts at the first scan this much
    // later: a driver that hangs in every call then holds its caller for
    // half a second in one and a half, and the scans between fail at once.
    static constexpr std::chrono::milliseconds kPauseAfterHang{1000};

    // `host_program` is velorin-panel-host (it stands beside the program);
    // `library_path` is handed to it: a bare name goes through the platform
    // loader's usual search, a path loads exactly that file. With
    // `host_mismatch` (no host fits the library, see host_choice.h) no host
    // is started and every call fails with it as the reason.
    DriverDevice(std::filesystem::path host_program, std::string library_path = default_library_name(),
                 std::optional<HostMismatch> host_mismatch = {});
    ~DriverDevice() override;

    DriverDevice(const DriverDevice&) = delete;
    DriverDevice& operator=(const DriverDevice&) = delete;

    // The driver's file name on this platform.
    static std::string default_library_name();
    // The host's file name on this platform.
    static std::string host_file_name();

    // True while a host runs with the library loaded and all five functions found.
    bool loaded() const { return host_ != nullptr; }
    // Why the driver cannot be used now (it did not load, or its host
    // crashed, hung or answered garbage); empty while it can.
    std::string load_error() const { return failure_; }
    // The same for the user: the library, the first function it lacks and
    // the loader's reason (as the host's start-up answer gave them), or why
    // the host failed; nothing while the driver can be used.
    std::optional<DriverProblem> driver_problem() const override;

    // A failed call returns kNoDeviceError. After a failure every call fails
    // at once until the next sample_inputs starts a new host (after a hang,
    // the first one kPauseAfterHang later). Readings no device gives (volts
    // infinite, not a number or beyond any input's range, a state word with
    // bits no device has) fail the call too, reading 0 V and no input; so
    // does an analog output of volts that are not a finite number, which
    // never reaches the driver.
    int sample_inputs(PanelSample& sample) override;
    int read_analog_input(int channel, float& volts) override;
    int write_analog_outputs(float ao0_volts, float ao1_volts) override;
    int write_digital_line(int line, bool on) override;
    std::string error_text(int code) override;

private:
    void start_host();
    // The host's answer, or nothing after a failure (then failure_ says why).
    std::optional<host_protocol::Answer> call(const host_protocol::Request& request,
                                              std::chrono::milliseconds limit = kCallLimit);
    // Ends the host; `reason` goes to stderr, and to the user as the
    // problem's reason unless a start-up answer said more.
    void fail(const std::string& reason);
    // `reason` to stderr, unless it was the last one reported.
    void report(const std::string& reason);
    // A call answered with what no device gives: it fails (kNoDeviceError)
    // and the host stays. A sound answer of `op` returns 0.
    int refuse(host_protocol::Operation op, const std::string& reason);
    int sound(host_protocol::Operation op);

    std::filesystem::path host_program_;
    std::string library_path_;
    std::optional<HostMismatch> host_mismatch_;
    std::unique_ptr<HostProcess> host_;
    std::chrono::steady_clock::time_point no_host_before_{};
    std::string failure_;
    std::optional<DriverProblem> problem_;
    std::string last_reported_;
    std::array<std::string, host_protocol::kOperationCount> refused_;
};

}  // namespace velorin
