#pragma once
// Ties the Trainer to Qt: one rendered window per window model, and one
// QTimer that advances the program's virtual clock from a monotonic wall
// clock. Every event of the windows and every answer of a dialog is taken at
// a virtual millisecond, so the run can be logged and replayed exactly.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "gui/model_window.h"
#include "gui/window_places.h"
#include "session/live_session.h"
#include "session/scenario.h"

namespace velorin {
class Trainer;
class RecordingDevice;
class SessionLogFile;
}

namespace velorin::gui {

class InstructorPanel;

class GuiHost : public QObject {
    Q_OBJECT
public:
    // Virtual time 0 is now. A `replay` host only shows the models: a player
    // drives the program, and what the user does in the windows is not taken.
    GuiHost(Trainer& trainer, double dpi, bool replay = false);
    ~GuiHost() override;

    // Logs the run to `log` and traces it to `trace` (either may be null).
    void record(RecordingDevice& device, SessionLogFile* log, std::ostream* trace);
    // Takes an event of the windows, then brings everything up to date.
    void take(const ScenarioEvent& event);
    // Takes an event whose effect `act` produces (a dialog's answer, the
    // shutdown), then brings everything up to date.
    void take(const ScenarioEvent& event, const std::function<void()>& act);

    // The normal shutdown outside any window's event (a signal, the end of
    // the desktop session), taken as the session's end; the caller brings
    // the windows up to date.
    void shut_down_program();

    // Brings every window up to date with the models and schedules the next
    // tick; ends the event loop once the program has finished.
    void after_event();
    ModelWindow* window(const std::string& name) const;
    // Shows the on-screen panel beside the windows already open.
    void show_panel(InstructorPanel& panel);
    // Keeps the windows above the bottom `height` pixels of the screen.
    void keep_bottom_clear(int height) { places_.keep_bottom_clear(height); }
    // The monotonic wall clock's milliseconds since virtual time 0.
    int64_t wall_ms() const { return wall_.elapsed(); }

private:
    void schedule_next_tick();

    Trainer& trainer_;
    bool replay_;
    LiveSession session_;
    WindowPlaces places_;
    std::vector<std::unique_ptr<ModelWindow>> windows_;
    InstructorPanel* panel_ = nullptr;
    QElapsedTimer wall_;
    QTimer pulse_;
    bool quitting_ = false;
};

}  // namespace velorin::gui
