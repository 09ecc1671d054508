#include "support/trainer_fixture.h"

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
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
}

std::string read_whole_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TempFolder::read(const std::string& name) const { return read_whole_file(path_ / name); }

void TrainerFixture::make(Regional regional) {
    clock.reset();
    trainer = std::make_unique<Trainer>(device, desktop, std::move(regional), folder.path());
    clock = std::make_unique<VirtualClock>(*trainer);
    desktop.now_ms = [this] { return clock->now_ms(); };
}

}  // namespace velorin::testing
