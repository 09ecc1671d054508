#pragma once
// The program as it runs in the windows: the device seen through a recording
// device, the Qt desktop whose answers are taken as events, the window host,
// and the session log that the start-up opens in the data folder.

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/regional.h"
#include "app/trainer.h"
#include "gui/gui_host.h"
#include "gui/qt_desktop.h"
#include "session/recording_device.h"
#include "session/session_log.h"
#include "workbook_reader/xlsx_reader.h"

namespace velorin::gui {

class LiveProgram {
public:
    // `trace`, when given, receives the run's trace as velorin-sim writes it.
    LiveProgram(PanelDevice& device, const Regional& regional, const std::filesystem::path& data_folder, double dpi,
                std::ostream* trace = nullptr);

    // Starts the program up and opens its session log (a log that cannot be
    // written is reported on standard error: the lesson goes on without it).
    void start();

    Trainer& trainer() { return trainer_; }
    GuiHost& host() { return *host_; }
    QtDesktop& desktop() { return desktop_; }
    // Opened by start(); writing to it does nothing until then, or at all
    // when it could not be opened.
    SessionLogFile& log() { return log_; }

private:
    RecordingDevice device_;
    QtDesktop desktop_;
    const XlsxReader workbook_reader_;
    Trainer trainer_;
    SessionLogFile log_;
    std::ostream* trace_;
    std::unique_ptr<GuiHost> host_;  // goes first: its windows show the Trainer's models
};

}  // namespace velorin::gui
