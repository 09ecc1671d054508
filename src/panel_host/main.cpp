// velorin-panel-host: holds the device's driver library for the program.
//   velorin-panel-host LIBRARY
// The program starts it with a pipe on standard input and output, sends one
// request at a time and reads one answer back (panel/host_protocol.h). The
// host ends when the program closes the pipe. Whatever the driver does to
// this process (a crash, a hang) the program sees as a failed call.

#include <clocale>
#include <cstdio>
#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

#include "panel/host_protocol.h"
#include "panel_host/driver_library.h"
#include "panel_host/memory_limit.h"

namespace {

namespace hp = velorin::host_protocol;

#ifdef _WIN32
// A driver that faults ends the host at once with the fault's code, instead
// of waiting on the system's crash report for someone to click it away.
LONG WINAPI end_on_fault(EXCEPTION_POINTERS* info) {
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

HANDLE channel_in = INVALID_HANDLE_VALUE;
HANDLE channel_out = INVALID_HANDLE_VALUE;

// The pipe to the program is kept aside and standard output becomes
// standard error, so a driver that prints cannot corrupt the answers.
// Standard input and output may be one handle, which the C runtime closes
// when its output is redirected: the channel keeps copies of its own.
void keep_channel_from_driver() {
    const HANDLE self = GetCurrentProcess();
    DuplicateHandle(self, GetStdHandle(STD_INPUT_HANDLE), self, &channel_in, 0, FALSE, DUPLICATE_SAME_ACCESS);
    DuplicateHandle(self, GetStdHandle(STD_OUTPUT_HANDLE), self, &channel_out, 0, FALSE, DUPLICATE_SAME_ACCESS);
    SetStdHandle(STD_OUTPUT_HANDLE, GetStdHandle(STD_ERROR_HANDLE));
    _dup2(_fileno(stderr), _fileno(stdout));
}

bool read_exactly(unsigned char* data, std::size_t size) {
    const HANDLE in = channel_in;
    while (size > 0) {
        DWORD got = 0;
        if (!ReadFile(in, data, static_cast<DWORD>(size), &got, nullptr) || got == 0) return false;
        data += got;
        size -= got;
    }
    return true;
}

bool write_all(const std::string& bytes) {
    const HANDLE out = channel_out;
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        DWORD put = 0;
        if (!WriteFile(out, data, static_cast<DWORD>(size), &put, nullptr) || put == 0) return false;
        data += put;
        size -= put;
    }
    return true;
}
#else
int channel_out = STDOUT_FILENO;

// The pipe to the program is kept aside and standard output becomes
// standard error, so a driver that prints cannot corrupt the answers.
void keep_channel_from_driver() {
    channel_out = dup(STDOUT_FILENO);
    if (channel_out < 0) channel_out = STDOUT_FILENO;
    else dup2(STDERR_FILENO, STDOUT_FILENO);
}

bool read_exactly(unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = read(STDIN_FILENO, data, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool write_all(const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t put = write(channel_out, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}
#endif

hp::Answer serve(velorin::DriverLibrary& driver, const hp::Request& request) {
    hp::Answer answer;
    answer.op = request.op;
    switch (request.op) {
        case hp::Operation::Hello:
            answer.code = driver.loaded() ? 0 : velorin::kNoDeviceError;
            answer.text = driver.load_error();
            answer.function = driver.missing_function();
            break;
        case hp::Operation::AISample: {
            velorin::PanelSample sample;
            answer.code = driver.sample_inputs(sample);
            answer.volts = sample.volts;
            answer.io_state = sample.io_state;
            break;
        }
        case hp::Operation::EAnalogIn:
            answer.code = driver.read_analog_input(request.number, answer.volts[0]);
            break;
        case hp::Operation::EAnalogOut:
            answer.code = driver.write_analog_outputs(request.ao0_volts, request.ao1_volts);
            break;
        case hp::Operation::EDigitalOut:
            answer.code = driver.write_digital_line(request.number, request.state != 0);
            break;
        case hp::Operation::GetErrorString:
            answer.text = driver.error_text(request.number);
            break;
    }
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: velorin-panel-host LIBRARY\n", stderr);
        return 2;
    }
#ifdef _WIN32
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(end_on_fault);
#endif
    keep_channel_from_driver();
    // The loader's reasons reach the user, in the user's language; numbers
    // keep the C form for a driver that reads or prints any.
    std::setlocale(LC_CTYPE, "");
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "");
#endif
    velorin::watch_memory(hp::kHostMemoryLimitBytes, hp::kMemoryLimitExitStatus);
    velorin::DriverLibrary driver(argv[1]);
    if (!write_all(hp::encode(serve(driver, hp::Request{})))) return 1;

    hp::RequestBytes bytes{};
    while (read_exactly(bytes.data(), bytes.size())) {
        const auto request = hp::decode_request(bytes);
        if (!request) {
            // Not our program, or not our version: nothing sensible to answer.
            std::fputs("velorin-panel-host: request of an unknown format\n", stderr);
            return 1;
        }
        if (!write_all(hp::encode(serve(driver, *request)))) return 1;
    }
    return 0;
}
