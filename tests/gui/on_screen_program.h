#pragma once
// The program wired as a lab PC without the hardware runs it: the on-screen
// panel is the device and takes its keys from the main window's dashboard.
// Shared by the GUI tests that drive it with real key and mouse events.

#include <QApplication>
#include <QDialog>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/startup.h"
#include "app/trainer.h"
#include "gui/driving_keys.h"
#include "gui/gui_host.h"
#include "gui/instructor_panel.h"
#include "gui/qt_desktop.h"
#include "session/program_events.h"

namespace velorin::gui {

namespace fs = std::filesystem;

constexpr int32_t kAirConBit = 1 << 0;
constexpr int32_t kPowerBit = 1 << 1;
constexpr int32_t kPlugBit = 1 << 2;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("velorin-on-screen-" + std::to_string(std::random_device{}()));
    Folder() {
        fs::create_directories(path);
        std::ofstream(path / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
    }
    ~Folder() { fs::remove_all(path); }
};

// Wired as the program wires it: the on-screen panel is the device and
// takes its keys from the main window's dashboard.
struct OnScreenProgram {
    Folder data;
    InstructorPanel panel;
    std::unique_ptr<GuiHost> host;
    QtDesktop desktop{[this] {
        if (host) host->after_event();
    }};
    Trainer trainer;
    std::unique_ptr<DrivingKeys> keys;

    // `basque`: the data folder holds the Basque marker.
    explicit OnScreenProgram(const Regional& regional = {"Spanish", ','}, bool basque = false)
        : trainer(panel, desktop, regional, data.path, program_events()) {
        if (basque) std::ofstream(data.path / "euskara.txt");
        host = std::make_unique<GuiHost>(trainer, 96.0);
        keys = std::make_unique<DrivingKeys>(panel, *host->window("Principal")->driving_area());
        qApp->installEventFilter(keys.get());
        start_up(trainer);
        host->after_event();
        panel.show();
    }
    ~OnScreenProgram() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) w->deleteLater();
        QApplication::processEvents();
    }

    // Every input the panel has seen since the last look: the bits of the
    // buttons and switches, and whether the lever or a pedal moved.
    int32_t seen_inputs() {
        int32_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            PanelSample s;
            panel.sample_inputs(s);
            bits |= s.io_state;
        }
        return bits;
    }
    float accelerator_volts() {
        PanelSample s;
        panel.sample_inputs(s);
        return s.volts[2];
    }

    template <typename W>
    W* child(const char* window, const char* name) {
        return host->window(window)->findChild<W*>(name);
    }
};

template <typename W>
W* visible_top_level() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

}  // namespace velorin::gui
