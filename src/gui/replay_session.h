#pragma once
// velorin --replay: a session log played in the real windows, with the
// on-screen panel showing the inputs the session read and a transport bar.
// No device is touched; the files the session wrote go into a folder of the
// replay's own (session/replay_folder.h), named on the bar.

#include <filesystem>

class QApplication;

namespace velorin::gui {

class ShutdownSignals;

int run_replay(QApplication& app, ShutdownSignals& shutdown_signals, const std::filesystem::path& data_folder,
               const std::filesystem::path& log, int speed, double dpi);

}  // namespace velorin::gui
