#include "gui/live_program.h"

#include <iostream>
#include <random>
#include <system_error>

#include <QLocale>

#include "app/language.h"
#include "app/startup.h"
#include "session/program_events.h"

namespace velorin::gui {

LiveProgram::LiveProgram(PanelDevice& device, const Regional& regional, const std::filesystem::path& data_folder,
                         double dpi, std::ostream* trace)
    : device_(device),
      desktop_([this] {
          if (host_) host_->after_event();
      }),
      trainer_(device_, desktop_, regional, data_folder, program_events()),
      trace_(trace) {
    trainer_.workbook_reader = &workbook_reader_;
    host_ = std::make_unique<GuiHost>(trainer_, dpi);
    desktop_.take_answers([this](const ScenarioEvent& e, const std::function<void()>& act) { host_->take(e, act); });
}

void LiveProgram::start() {
    SessionHeader header;
    header.version = program_version();
    header.levels_line = read_levels_line(trainer_.data_dir);
    header.locale = QLocale::system().name().toStdString();
    std::error_code ec;
    header.basque_marker = std::filesystem::exists(trainer_.data_dir / kBasqueMarkerFileName, ec);
    // Each lesson draws its own random routes; the log keeps the seed so that
    // a replay draws the same ones.
    header.route_seed = std::random_device{}();
    trainer_.route_seed = header.route_seed;
    start_up(trainer_);
    header.ai7_volts = device_.ai7_volts();
    // The log starts at the virtual clock's zero, to the millisecond: a replay
    // counts its clock from there, so that what it reads (a test's date above
    // all) is what the lesson read.
    if (auto problem = log_.open_in(trainer_.data_dir, QtDesktop::local_time_before(host_->wall_ms()), header))
        std::cerr << "velorin: no session log: " << *problem << "\n";
    host_->record(device_, log_.is_open() ? &log_ : nullptr, trace_);
    host_->after_event();
}

}  // namespace velorin::gui
