#include "gui/replay_session.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/data_folder.h"
#include "app/language.h"
#include "app/levels_file.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "app/virtual_clock.h"
#include "cli/locale_regional.h"
#include "cli/replay_desktop.h"
#include "cli/scenario_player.h"
#include "cli/session_log.h"
#include "gui/gui_host.h"
#include "gui/instructor_panel.h"
#include "gui/shutdown_signals.h"
#include "gui/transport_bar.h"
#include "gui/window_placement.h"
#include "panel/scripted_device.h"
#include "qtcore/xlsx_reader.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin::gui {

namespace {

namespace fs = std::filesystem;

constexpr int kPulseMs = 20;

// The data folder's own files (the routes above all) as the session read
// them; the levels file and the marker come from the log's header. The
// folder is made anew: whatever an earlier replay (or anyone) left there,
// a link above all, is removed without being followed, so that nothing the
// replay writes lands outside it.
std::optional<std::string> fill_replay_folder(const fs::path& data_folder, const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) return "cannot remove the earlier replay's " + folder.string() + ": " + ec.message();
    fs::create_directories(folder.parent_path(), ec);
    if (!ec) fs::create_directory(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    for (const auto& entry : fs::directory_iterator(data_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || name == kLevelsFileName || name == kBasqueMarkerFileName ||
            name == kInstanceLockName)
            continue;
        fs::copy_file(entry.path(), folder / name, ec);
        if (ec) return "cannot copy " + entry.path().string() + ": " + ec.message();
    }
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
        const std::string text = message_text("replay_unusable", user_language, {{"file", log.string()}, {"reason", reason}});
        std::cerr << "velorin: " << text << "\n";
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(TextTable::built_in().text(user_language, 105)),
                        QString::fromStdString(text), QMessageBox::Ok);
        QObject::connect(&shutdown_signals, &ShutdownSignals::requested, &box, &QMessageBox::reject);
        box.exec();
        return 2;
    };

    std::ifstream in(log, std::ios::binary);
    if (!in) return refuse(std::strerror(errno));
    std::stringstream whole_text;
    whole_text << in.rdbuf();
    // A power cut leaves the last line cut or NUL bytes after it: the lesson
    // is played up to its last whole line, and the bar says so.
    const LogWholeLines log_text = log_whole_lines(whole_text.str());
    SessionHeader header;
    try {
        header = parse_session_header(log_text.text);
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
        events = parse_scenario(log_with_end_line(log_text.text));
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
    // The panel in the lesson's language and regional notation, as it was.
    panel.set_language(trainer.language, trainer.decimal_separator());

    TransportBar bar(trainer.language, folder.string(), player.last_event_ms(), speed);
    records.on_request = [&bar](const ScriptedDesktop::Request& r) {
        if (r.kind == "message" && r.fields.size() > 1) bar.show_message(r.fields[1]);
    };
    std::string cut_note;
    if (log_text.cut_line > 0) {
        cut_note = message_text("replay_log_cut", trainer.language,
                                {{"line", std::to_string(log_text.cut_line)},
                                 {"last", std::to_string(log_text.cut_line - 1)}});
        std::cerr << "velorin: " << log.string() << ": " << cut_note << "\n";
        bar.show_message(cut_note);
    }
    // The bar has the bottom of the screen to itself and the program's
    // windows open above it, so it covers none of their buttons.
    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1366, 768);
    const QRect bar_frame = bar.frame_at_bottom_of(area);
    host.keep_bottom_clear(bar_frame.height());
    bar.resize(client_of(bar_frame).size());
    bar.move(bar_frame.topLeft());  // a window's position is its frame's

    clock.sync();
    host.after_event();
    if (auto* principal = host.window("Principal")) panel.move(principal->frameGeometry().topRight() + QPoint(8, 0));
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
        if (!player.over()) return;
        pulse.stop();
        if (!cut_note.empty()) bar.show_message(cut_note);  // where the lesson stops
    });
    pulse.start(kPulseMs);
    // The windows refuse to close (a closing window is one of the lesson's
    // events), and Qt's quit() asks them first: a PC shutting down must not
    // wait for them. A replay has nothing to save.
    QObject::connect(&shutdown_signals, &ShutdownSignals::requested, &app, [](int) { QCoreApplication::exit(0); });
    return app.exec();
}

}  // namespace velorin::gui
