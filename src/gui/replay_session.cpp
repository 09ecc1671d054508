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

#include "app/language.h"
#include "app/startup.h"
#include "files/utf8_path.h"
#include "app/locale_regional.h"
#include "gui/gui_host.h"
#include "gui/instructor_panel.h"
#include "gui/shutdown_signals.h"
#include "gui/transport_bar.h"
#include "gui/window_placement.h"
#include "session/replay_folder.h"
#include "session/scripted_run.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin::gui {

namespace {

namespace fs = std::filesystem;

constexpr int kPulseMs = 20;

// The replay's windows as the lesson had them, and the transport bar at the
// bottom of the screen, which it has to itself: the program's windows open
// above it, so it covers none of their buttons.
void place_windows(GuiHost& host, TransportBar& bar) {
    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1366, 768);
    const QRect bar_frame = bar.frame_at_bottom_of(area);
    host.keep_bottom_clear(bar_frame.height());
    bar.resize(client_of(bar_frame).size());
    bar.move(bar_frame.topLeft());  // a window's position is its frame's
}

// The inputs the session read and the lines and outputs it wrote, on the
// on-screen panel.
void show_device(InstructorPanel& panel, const ScriptedDevice& device) {
    panel.show_inputs(device.inputs);
    for (int line = 0; line < static_cast<int>(device.lines.size()); ++line)
        panel.write_digital_line(line, device.lines[static_cast<size_t>(line)]);
    panel.write_analog_outputs(device.ao0, device.ao1);
}

// What the windows' replay plays, and where.
struct Lesson {
    fs::path log;
    int cut_line = 0;  // the log's line a power cut left out (from 1), or 0
    fs::path folder;
    std::vector<ScenarioEvent> events;
};

// Plays the lesson in the windows: the pulse plays up to the bar's position.
int play(QApplication& app, ShutdownSignals& shutdown_signals, ScriptedRun& run, Lesson lesson, int speed,
         double dpi) {
    ScenarioPlayer::Hooks hooks;
    run.answer_from_scenario(hooks);
    ScenarioPlayer player(run.trainer, run.clock, run.device, std::move(lesson.events), std::move(hooks));

    GuiHost host(run.trainer, dpi, true);
    InstructorPanel panel;
    panel.show_only();
    start_up(run.trainer);
    // The panel in the lesson's language and regional notation, as it was.
    panel.set_language(run.trainer.language, run.trainer.decimal_separator());

    TransportBar bar(run.trainer.language, utf8_of(lesson.folder), player.last_event_ms(), speed);
    run.records.on_request = [&bar](const ScriptedDesktop::Request& r) {
        if (r.kind == "message" && r.fields.size() > 1) bar.show_message(r.fields[1]);
    };
    std::string cut_note;
    if (lesson.cut_line > 0) {
        cut_note = message_text("replay_log_cut", run.trainer.language,
                                {{"line", std::to_string(lesson.cut_line)},
                                 {"last", std::to_string(lesson.cut_line - 1)}});
        std::cerr << "velorin: " << utf8_of(lesson.log) << ": " << cut_note << "\n";
        bar.show_message(cut_note);
    }
    place_windows(host, bar);

    run.clock.sync();
    host.after_event();
    if (auto* principal = host.window("Principal")) panel.move(principal->frameGeometry().topRight() + QPoint(8, 0));
    panel.show();
    bar.show();

    QTimer pulse;
    QObject::connect(&pulse, &QTimer::timeout, &pulse, [&] {
        player.play_until(bar.target_ms());
        host.after_event();
        show_device(panel, run.device);
        bar.show_position(run.clock.now_ms(), player.over());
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

}  // namespace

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
    if (auto problem = make_replay_folder(data_folder, folder, header)) return refuse(*problem);

    ScriptedRun run(replay_setup(header, folder, regional_settings(header.locale)));
    run.device.record_calls = false;
    Lesson lesson{log, log_text.cut_line, folder, {}};
    try {
        lesson.events = run.events(log_text.text);
    } catch (const ScenarioError& e) {
        return refuse(e.what());
    }
    return play(app, shutdown_signals, run, std::move(lesson), speed, dpi);
}

}  // namespace velorin::gui
