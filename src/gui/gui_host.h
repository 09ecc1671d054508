#pragma once
// Ties the Trainer to Qt: one rendered window per window model, one QTimer
// per model timer, and a sync of all of them after every event and tick.

#include <QObject>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

#include "gui/model_window.h"
#include "gui/window_places.h"

namespace velorin {
class Trainer;
}

namespace velorin::gui {

class InstructorPanel;

class GuiHost : public QObject {
    Q_OBJECT
public:
    GuiHost(Trainer& trainer, double dpi);
    ~GuiHost() override;

    // Brings every window and timer up to date with the models; ends the
    // event loop once the program has finished.
    void after_event();
    ModelWindow* window(const std::string& name) const;
    // Shows the on-screen panel beside the windows already open.
    void show_panel(InstructorPanel& panel);

private:
    void sync_timers();

    Trainer& trainer_;
    WindowPlaces places_;
    std::vector<std::unique_ptr<ModelWindow>> windows_;
    InstructorPanel* panel_ = nullptr;
    std::array<QTimer, 4> timers_;
    std::array<unsigned, 4> epochs_{};
    bool quitting_ = false;
};

}  // namespace velorin::gui
