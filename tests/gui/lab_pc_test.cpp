// The real velorin program on a lab PC, run offscreen on the on-screen
// panel: shut down by the system's signals, and started a second time on
// the same data folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "app/levels_file.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "gui/gui_host.h"
#include "gui/qt_desktop.h"
#include "gui/shutdown_signals.h"
#include "panel/scripted_device.h"
#include "session/program_events.h"
#include "support/run_process.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Process;

// Sanitizer builds start slowly; a healthy start takes well under a second.
constexpr auto kPatience = 30s;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LabPc : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("velorin-lab-" + std::to_string(std::random_device{}()));
    fs::path data = root / "data";
    fs::path lock = data / "velorin.lock";

    void SetUp() override {
        fs::create_directories(data);
        // Language 3 under a Spanish locale: the shutdown writes 0, so the
        // rewrite shows.
        std::ofstream(data / kLevelsFileName, std::ios::binary) << "2000,30,3\r\n";
    }
    void TearDown() override { fs::remove_all(root); }

    std::unique_ptr<Process> start(const std::string& stderr_name = "stderr.txt") {
        return std::make_unique<Process>(
            std::vector<std::string>{VELORIN_PATH, "--panel", "virtual", "--data-dir", data.string()},
            std::vector<std::string>{"QT_QPA_PLATFORM=offscreen", "LANG=es_ES.UTF-8", "LC_ALL=es_ES.UTF-8",
                                     "LANGUAGE=es"},
            (root / stderr_name).string());
    }
    std::string stderr_of(const std::string& stderr_name = "stderr.txt") {
        return read_file(root / stderr_name);
    }

    // The process that holds the data folder's lock, by the first line of
    // the lock file; 0 when there is none.
    long lock_owner() {
        std::ifstream in(lock);
        long pid = 0;
        in >> pid;
        return pid;
    }
    // Waits until `p` holds the lock: it has its shutdown signals and runs.
    bool runs(Process& p) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until) {
            if (lock_owner() == p.pid()) return true;
            if (p.wait_for(0ms)) return false;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    bool stderr_holds(Process& p, const std::string& text, const std::string& stderr_name) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until) {
            if (stderr_of(stderr_name).find(text) != std::string::npos) return true;
            if (p.wait_for(0ms)) return false;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};

// The same wiring as the program's, in this process on the scripted device,
// where the lamps and the analog outputs can be seen.
TEST_F(LabPc, EachWayOfEndingRunsTheShutdownOnceAndEndsTheEventLoop) {
    enum class Way { Signal, SessionEnd, Quit };
    for (Way way : {Way::Signal, Way::SessionEnd, Way::Quit}) {
        SCOPED_TRACE(static_cast<int>(way));
        std::ofstream(data / kLevelsFileName, std::ios::binary) << "2000,30,3\r\n";
        ScriptedDevice device;
        std::unique_ptr<gui::GuiHost> host;
        gui::QtDesktop desktop([&host] {
            if (host) host->after_event();
        });
        Trainer trainer(device, desktop, {"Spanish", ','}, data, program_events());
        host = std::make_unique<gui::GuiHost>(trainer, 96.0);
        start_up(trainer);
        host->after_event();
        ASSERT_TRUE(trainer.principal.visible);
        device.write_digital_line(3, true);  // a lamp lit while driving
        device.calls.clear();

        gui::ShutdownSignals signals_source;
        gui::ProgramShutdown shutdown(*qApp, signals_source, trainer, *host, desktop, nullptr);
        switch (way) {
            case Way::Signal: raise(SIGTERM); break;  // waits in the pipe for the event loop
            case Way::SessionEnd: shutdown.from_session(); break;
            case Way::Quit: QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); }); break;
        }
        QTimer patience;
        patience.setSingleShot(true);
        QObject::connect(&patience, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        patience.start(kPatience);
        EXPECT_EQ(QApplication::exec(), 0) << "the event loop ends by itself";

        EXPECT_TRUE(trainer.finished());
        EXPECT_EQ(read_file(data / kLevelsFileName), "2000,30,0\r\n");
        EXPECT_EQ(device.lines, (std::array<bool, 16>{})) << "lamps off";
        int analog_writes = 0;
        for (const auto& call : device.calls) {
            if (call.op != ScriptedDevice::Call::Op::WriteAnalogOutputs) continue;
            ++analog_writes;
            EXPECT_FLOAT_EQ(call.ao0, trainer.s.analog_zero_volts);
            EXPECT_FLOAT_EQ(call.ao1, trainer.s.analog_zero_volts);
        }
        EXPECT_EQ(analog_writes, 1) << "the shutdown ran once";
    }
}

TEST_F(LabPc, EveryShutdownSignalRunsTheNormalShutdownAndEndsTheProgram) {
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        std::ofstream(data / kLevelsFileName, std::ios::binary) << "2000,30,3\r\n";
        auto velorin = start();
        ASSERT_TRUE(velorin->started());
        ASSERT_TRUE(runs(*velorin)) << stderr_of();
        velorin->signal(signal_number);
        EXPECT_EQ(velorin->wait_for(kPatience), 0) << stderr_of();
        EXPECT_EQ(read_file(data / kLevelsFileName), "2000,30,0\r\n");
        EXPECT_FALSE(fs::exists(lock)) << "the lock goes with the program";
        EXPECT_FALSE(fs::exists(data / (std::string(kLevelsFileName) + ".tmp")));
    }
}

// A PC shutting down with the levels unsavable (a full disk, a folder in the
// file's place): nobody is there to click a message away, so the failure
// goes to standard error and the session log, and the program ends.
TEST_F(LabPc, AShutdownBySignalThatCannotSaveTheLevelsSaysSoAndEnds) {
    auto velorin = start();
    ASSERT_TRUE(runs(*velorin)) << stderr_of();
    fs::remove(data / kLevelsFileName);
    fs::create_directories(data / kLevelsFileName / "in-the-way");
    velorin->signal(SIGTERM);
    EXPECT_EQ(velorin->wait_for(kPatience), 1) << "no box waits for a click\n" << stderr_of();
    const std::string unsaved = message_text("levels_not_saved", kSpanish, {{"file", (data / kLevelsFileName).string()},
                                                                            {"reason", ""}});
    const std::string opening = unsaved.substr(0, unsaved.find(": ") + 2);
    EXPECT_THAT(stderr_of(), ::testing::HasSubstr(opening));
    std::string log;
    for (const auto& entry : fs::directory_iterator(data / "sessions")) log += read_file(entry.path());
    EXPECT_THAT(log, ::testing::HasSubstr("\n# note " + TextTable::built_in().text(kSpanish, 105) + ": " + opening));
    EXPECT_FALSE(fs::exists(lock));
}

// A panel whose driver hangs inside a call (a USB fault): the program keeps
// scanning, and the PC shutting down still ends it normally, levels saved.
TEST_F(LabPc, AHungDriverCallDoesNotHoldUpTheShutdown) {
    const fs::path control = root / "control.txt";
    const fs::path calls = root / "calls.txt";
    std::ofstream(control) << "inputs 0 0 0 0 0\nhang AISample\n";
    Process velorin({VELORIN_PATH, "--panel", "u12", "--driver", VELORIN_STUB_DRIVER_PATH, "--data-dir", data.string()},
                    {"QT_QPA_PLATFORM=offscreen", "LANG=es_ES.UTF-8", "LC_ALL=es_ES.UTF-8", "LANGUAGE=es",
                     "VELORIN_STUB_CONTROL=" + control.string(), "VELORIN_STUB_LOG=" + calls.string()},
                    (root / "stderr.txt").string());
    ASSERT_TRUE(runs(velorin)) << stderr_of();
    // Two samples: the first host hung and was replaced, and the second hangs now.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    const auto samples = [&] {
        const std::string log = read_file(calls);
        std::size_t n = 0;
        for (auto at = log.find("AISample"); at != std::string::npos; at = log.find("AISample", at + 1)) ++n;
        return n;
    };
    while (samples() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    ASSERT_GE(samples(), 2u) << stderr_of();

    velorin.signal(SIGTERM);
    EXPECT_EQ(velorin.wait_for(3s), 0) << stderr_of();
    EXPECT_EQ(read_file(data / kLevelsFileName), "2000,30,0\r\n");
    EXPECT_THAT(stderr_of(), ::testing::HasSubstr("velorin: panel driver: AISample: no answer within 500 ms"));
}

// The program as started, its device wrapped for the session log: a driver
// that lacks a function is named with that function, on stderr as in the
// no-connection message, and closing the message ends the program.
TEST_F(LabPc, ADriverThatLacksAFunctionIsNamedWithItAtStart) {
    Process velorin({VELORIN_PATH, "--panel", "u12", "--driver", VELORIN_STUB_DRIVER_INCOMPLETE_PATH, "--data-dir",
                     data.string()},
                    {"QT_QPA_PLATFORM=offscreen", "LANG=es_ES.UTF-8", "LC_ALL=es_ES.UTF-8", "LANGUAGE=es"},
                    (root / "stderr.txt").string());
    const std::string why = message_text("driver_missing_function", kSpanish,
                                         {{"library", VELORIN_STUB_DRIVER_INCOMPLETE_PATH},
                                          {"function", "GetErrorString"},
                                          {"reason", ""}});
    const std::string opening = why.substr(0, why.find("GetErrorString") + std::string("GetErrorString").size());
    EXPECT_TRUE(stderr_holds(velorin, "velorin: " + opening, "stderr.txt")) << stderr_of();
    velorin.signal(SIGTERM);  // closes the message, as a user's click would
    EXPECT_TRUE(velorin.wait_for(kPatience).has_value()) << stderr_of();
}

TEST_F(LabPc, ASecondCopySaysSoAndEndsWithoutTouchingTheFiles) {
    auto first = start("first.txt");
    ASSERT_TRUE(runs(*first)) << stderr_of("first.txt");
    // A copy runs all day: an old lock of a live copy is not stale.
    fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::hours(3));

    auto second = start("second.txt");
    const std::string message = message_text("already_running", kSpanish, {{"folder", data.string()}});
    ASSERT_TRUE(stderr_holds(*second, message, "second.txt")) << stderr_of("second.txt");
    EXPECT_FALSE(second->wait_for(300ms)) << "the message waits for the user";
    second->signal(SIGTERM);  // closes the message, as a user's click would
    EXPECT_EQ(second->wait_for(kPatience), 1);
    EXPECT_EQ(lock_owner(), first->pid());
    EXPECT_EQ(read_file(data / kLevelsFileName), "2000,30,3\r\n") << "the levels are the first copy's to write";

    first->signal(SIGTERM);
    EXPECT_EQ(first->wait_for(kPatience), 0) << stderr_of("first.txt");
    EXPECT_EQ(read_file(data / kLevelsFileName), "2000,30,0\r\n");
}

// The program and velorin-sim take one lock: a run on the folder of a copy
// in use ends with the program's own message.
TEST_F(LabPc, ARunOfTheHeadlessRunnerOnTheFolderOfACopyInUseIsRefused) {
    auto copy = start();
    ASSERT_TRUE(runs(*copy)) << stderr_of();
    std::ofstream(root / "scenario.txt") << "1000 end\n";
    Process run({VELORIN_SIM_PATH, "--data-dir", data.string(), "--scenario", (root / "scenario.txt").string(),
                 "--no-trace", "--locale", "es_ES"},
                {}, (root / "sim.txt").string());
    EXPECT_EQ(run.wait_for(kPatience), 1);
    EXPECT_NE(stderr_of("sim.txt").find(message_text("already_running", kSpanish, {{"folder", data.string()}})),
              std::string::npos)
        << stderr_of("sim.txt");
    copy->signal(SIGTERM);
    EXPECT_EQ(copy->wait_for(kPatience), 0) << stderr_of();
}

// What a power cut leaves as the lock file never stops the next start.
TEST_F(LabPc, ALockFileLeftEmptyGarbledOrAsAFolderOrADanglingLinkDoesNotStopTheProgram) {
    const std::vector<std::pair<const char*, std::function<void()>>> leftovers = {
        {"empty", [&] { std::ofstream(lock, std::ios::binary); }},
        {"garbled", [&] { std::ofstream(lock, std::ios::binary) << std::string("\0\0\0\xff", 4); }},
        {"a folder", [&] { fs::create_directory(lock); }},
        {"a dangling link", [&] { fs::create_symlink(root / "gone", lock); }},
    };
    for (const auto& [what, leave] : leftovers) {
        SCOPED_TRACE(what);
        fs::remove(lock);
        leave();
        auto copy = start();
        ASSERT_TRUE(runs(*copy)) << stderr_of();
        copy->signal(SIGTERM);
        EXPECT_EQ(copy->wait_for(kPatience), 0) << stderr_of();
    }
}

TEST_F(LabPc, TheLockOfACopyThatCrashedDoesNotStopTheNext) {
    auto crashed = start("crashed.txt");
    ASSERT_TRUE(runs(*crashed));
    crashed->signal(SIGKILL);
    ASSERT_EQ(crashed->wait_for(kPatience), 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(lock)) << "a killed copy leaves its lock behind";

    auto next = start("next.txt");
    ASSERT_TRUE(runs(*next)) << stderr_of("next.txt");
    next->signal(SIGTERM);
    EXPECT_EQ(next->wait_for(kPatience), 0);
    EXPECT_EQ(read_file(data / kLevelsFileName), "2000,30,0\r\n");
}

}  // namespace
}  // namespace velorin
