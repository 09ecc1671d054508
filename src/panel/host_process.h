#pragma once
// A helper program started with a pipe on its standard input and output,
// read and written with a deadline, so a helper that stops answering costs
// the caller a bounded wait and never a frozen program.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace velorin {

class HostProcess {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    // A helper whose pipe is closed gets this long to end before it is killed.
    static constexpr std::chrono::milliseconds kEndGrace{200};

    // Whole milliseconds left until `deadline`, rounded up; 0 once it is past.
    static long milliseconds_until(Deadline deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<long>(left.count()) : 0;
    }

    // Starts args[0] with the given arguments (no shell, no window); on
    // failure returns nothing and says why in `error`.
    static std::unique_ptr<HostProcess> start(const std::vector<std::string>& args, std::string& error);

    // Closes the pipe; a helper that has not ended shortly after is killed.
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    enum class Io { Done, Closed, TimedOut };
    Io write(const void* data, std::size_t size, Deadline deadline);
    Io read(void* data, std::size_t size, Deadline deadline);

    // Closes the pipe, gives the helper `grace` to end, kills it if it still
    // runs, and tells how it ended ("signal 11", "exit status 1", "killed")
    // for messages.
    std::string end(std::chrono::milliseconds grace);

    struct Handles;  // the platform's process and pipe

private:
    explicit HostProcess(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace velorin
