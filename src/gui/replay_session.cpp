#include "gui/replay_session.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/language.h"
#include "app/levels_file.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "app/utf8_path.h"
#include "app/virtual_clock.h"
#include "cli/locale_regional.h"
#include "cli/replay_desktop.h"
#include "cli/scenario_player.h"
#include "cli/session_log.h"
#include "gui/gui_host.h"
#include "gui/instructor_panel.h"
#include "gui/shutdown_signals.h"
#include "gui/transport_bar.h"
#include "panel/scripted_device.h"
#include "qtcore/xlsx_reader.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin::gui {

namespace {

namespace fs = std::filesystem;

constexpr int kPulseMs = 20;
constexpr const char* kInstanceLockName = "velorin.lock";

// The data folder's own files (the routes above all) as the session read
// them; the levels file and the marker come from the log's header.
std::optional<std::string> fill_replay_folder(const fs::path& data_folder, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + utf8_of(folder) + ": " + ec.message();
    for (const auto& entry : fs::directory_iterator(data_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || name == kLevelsFileName || name == kBasqueMarkerFileName ||
            name == kInstanceLockName)
            continue;
        // Removed first: the MinGW C++ library takes any existing target for
        // the source itself and refuses to overwrite it.
        fs::remove(folder / name, ec);
        fs::copy_file(entry.path(), folder / name, ec);
        if (ec) return "cannot copy " + utf8_of(entry.path()) + ": " + ec.message();
    }
    std::error_code marker_ec;
    fs::remove(folder / kBasqueMarkerFileName, marker_ec);
    return std::nullopt;
}

}  // namespace

fs::path replay_folder(const fs::path& data_folder, const fs::path& log) {
    return data_folder / kSessionsFolderName / (log.stem().string() + "-replay");
}

int run_replay(QApplication& app, ShutdownSignals& shutdown_signals, const fs::path& data_folder, const fs::path& log,
               int speed, double dpi) {
    std::error_code ec;
    const int user_language = choose_language(regional_settings(std::nullopt).language_name,
                                              fs::exists(data_folder / kBasqueMarkerFileName, ec));
    auto refuse = [&](const std::string& reason) {
        const std::string text = message_text("replay_unusable", user_language, {{"file", utf8_of(log)}, {"reason", reason}});
        std::cerr << "velorin: " << text << "\n";
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(TextTable::built_in().text(user_language, 105)),
                        QString::fromStdString(text), QMessageBox::Ok);
        QObject::connect(&shutdown_signals, &ShutdownSignals::requested, &box, &QMessageBox::reject);
        box.exec();
        return 2;
    };

    std::ifstream in(log, std::ios::binary);
    if (!in) return refuse(std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    SessionHeader header;
    try {
        header = parse_session_header(text.str());
    } catch (const ScenarioError& e) {
        return refuse(e.what());
    }
    const fs::path folder = replay_folder(data_folder, log);
    if (auto problem = fill_replay_folder(data_folder, folder)) return refuse(*problem);
    if (auto problem = prepare_replay_folder(folder, header)) return refuse(*problem);

    ScriptedDevice device;
    device.ai7_volts = header.ai7_volts;
    device.record_calls = false;
    ScriptedDesktop records;
    if (header.start) records.start_time = *header.start;
    seed_route_tables(header.route_seed);
    ReplayDesktop desktop(records, folder);
    Trainer trainer(device, desktop, regional_settings(header.locale), folder);
    const XlsxReader workbook_reader;
    trainer.workbook_reader = &workbook_reader;
    std::vector<ScenarioEvent> events;
    try {
        events = parse_scenario(log_with_end_line(text.str()));
        check_scenario_targets(events, trainer);
    } catch (const ScenarioError& e) {
        return refuse(e.what());
    }
    VirtualClock clock(trainer);
    records.now_ms = [&clock] { return clock.now_ms(); };

    ScenarioPlayer::Hooks hooks;
    hooks.dialog = [&](const ScenarioEvent& e) {
        desktop.choose(e.target == "cancel" ? std::nullopt : std::optional<std::string>(e.target));
    };
    hooks.answer = [&](Answer a) { desktop.answer(a); };
    ScenarioPlayer player(trainer, clock, device, std::move(events), std::move(hooks));

    GuiHost host(trainer, dpi, true);
    InstructorPanel panel;
    panel.show_only();
    start_up(trainer);
    clock.sync();
    host.after_event();

    TransportBar bar(trainer.s.language, utf8_of(folder), player.last_event_ms(), speed);
    records.on_request = [&bar](const ScriptedDesktop::Request& r) {
        if (r.kind == "message" && r.fields.size() > 1) bar.show_message(r.fields[1]);
    };
    if (auto* principal = host.window("Principal")) panel.move(principal->frameGeometry().topRight() + QPoint(8, 0));
    // Under the panel, beside the cascade of the program's windows, with room
    // for the panel's title bar.
    bar.move(panel.pos() + QPoint(0, panel.sizeHint().height() + 40));
    panel.show();
    bar.show();

    QTimer pulse;
    QObject::connect(&pulse, &QTimer::timeout, &pulse, [&] {
        player.play_until(bar.target_ms());
        host.after_event();
        panel.show_inputs(device.inputs);
        for (int line = 0; line < static_cast<int>(device.lines.size()); ++line)
            panel.write_digital_line(line, device.lines[static_cast<size_t>(line)]);
        panel.write_analog_outputs(device.ao0, device.ao1);
        bar.show_position(clock.now_ms(), player.over());
        if (player.over()) pulse.stop();
    });
    pulse.start(kPulseMs);
    QObject::connect(&shutdown_signals, &ShutdownSignals::requested, &app, &QApplication::quit);
    return app.exec();
}

}  // namespace velorin::gui
