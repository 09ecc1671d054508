/*
 * Builds what a trainer test runs on: a throwaway folder, a Trainer over the scripted device and
 * desktop, and a virtual clock that also gives the desktop its time. make() comes first, since
 * start_ready_in_d() then works through the Trainer and clock it creates.
 */
#include "support/trainer_fixture.h"

#include "app/gear_selector.h"
#include "app/power_states.h"
#include "app/startup.h"
#include "session/program_events.h"

#include <cstdlib>
#include <random>
#include <sstream>

namespace velorin::testing {

TempFolder::TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("velorin-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
}

void set_environment(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

std::string read_whole_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    // An empty file sets the stream's failbit here, and str() still returns "".
    s << in.rdbuf();
    return s.str();
}

std::string TempFolder::read(const std::string& name) const { return read_whole_file(path_ / name); }

void TrainerFixture::make(Regional regional) {
    // The clock was built on the old Trainer, so it goes before that Trainer is replaced.
    clock.reset();
    trainer = std::make_unique<Trainer>(device, desktop, std::move(regional), folder.path(), program_events());
#ifdef VELORIN_WORKBOOK_READER
    trainer->workbook_reader = &workbook_reader;
#endif
    clock = std::make_unique<VirtualClock>(*trainer);
    // Reads the clock through this, so the lambda follows the member when make() replaces it.
    desktop.now_ms = [this] { return clock->now_ms(); };
}

void TrainerFixture::start_ready_in_d(const std::string& levels) {
    folder.write("NIVELES.txt", levels);
    start_up(t());
    device.inputs = {{2.5f, 2.5f, 2.85f, 2.85f}, 0};
    device.record_calls = false;
    go_to_acc(t());
    go_to_ig_on(t());
    go_to_ready(t());
    cambia_a_D(t());
    clock->sync();
}

}  // namespace velorin::testing
