/*
 * Runs a live session from two sources: an event of a window and the expiry of one single-shot
 * timer both enter session_ at the wall clock's millisecond. Both then go through after_event(),
 * which updates the windows and arms the timer for the next due tick. The constructor leaves the
 * timer unarmed, so the first after_event() starts the ticking. In a replay events are dropped and
 * the timer stays unarmed.
 */
#include "gui/gui_host.h"

#include <QCoreApplication>

#include "app/trainer.h"
#include "gui/instructor_panel.h"
#include "app/window_writers.h"
#include "session/scenario_player.h"

namespace velorin::gui {

GuiHost::GuiHost(Trainer& trainer, double dpi, bool replay) : trainer_(trainer), replay_(replay), session_(trainer) {
    for (ui::WindowModel* model : trainer.windows())
        windows_.push_back(std::make_unique<ModelWindow>(trainer, *model, dpi,
                                                         [this](const ScenarioEvent& e) { take(e); }));
    // The first of trainer.windows() becomes the main window; front() needs that list to be
    // non-empty.
    places_.set_main_window(*windows_.front());
    for (auto& w : windows_) places_.attach(*w);
    if (replay_)
        for (auto& w : windows_) w->show_only();
    wall_.start();
    pulse_.setSingleShot(true);
    pulse_.setTimerType(Qt::PreciseTimer);
    connect(&pulse_, &QTimer::timeout, this, [this] {
        session_.advance(wall_ms());
        after_event();
    });
}

GuiHost::~GuiHost() = default;

void GuiHost::record(RecordingDevice& device, SessionLogFile* log, std::ostream* trace) {
    session_.record(device, log, trace);
}

void GuiHost::show_panel(InstructorPanel& panel) {
    panel_ = &panel;
    places_.place_panel(panel);
    panel.show();
}

ModelWindow* GuiHost::window(const std::string& name) const {
    for (const auto& w : windows_)
        if (w->model().name == name) return w.get();
    return nullptr;
}

void GuiHost::take(const ScenarioEvent& event) {
    take(event, [&] { apply_window_event(trainer_, event); });
}

void GuiHost::take(const ScenarioEvent& event, const std::function<void()>& act) {
    if (replay_) return;
    session_.take(wall_ms(), event, act);
    after_event();
}

// Unlike take(), this also acts in a replay, where End goes straight to the trainer and past
// session_.
void GuiHost::shut_down_program() {
    const ScenarioEvent end{0, 0, ScenarioEvent::Verb::End, {}, {}, {}};
    if (replay_)
        apply_window_event(trainer_, end);
    else
        session_.take(wall_ms(), end, [&] { apply_window_event(trainer_, end); });
}

// With a tick due at 500 and the wall clock at 480 the timer gets 21 ms; at 510 it gets 0 and
// fires as soon as the event loop runs.
void GuiHost::schedule_next_tick() {
    if (replay_) return;
    session_.clock().sync();
    const auto due = session_.next_due_ms();
    if (!due) {
        pulse_.stop();
        return;
    }
    // A tick due at T runs once the wall clock has passed T.
    pulse_.start(static_cast<int>(std::max<int64_t>(0, *due + 1 - wall_ms())));
}

void GuiHost::after_event() {
    if (trainer_.finished()) {
        pulse_.stop();
        if (panel_) places_.remember_panel(*panel_);
        for (auto& w : windows_) w->hide();
        // A replay's transport bar stays to say that the session is over.
        if (!quitting_ && !replay_) {
            // Set before quit(), so a later call with the program finished does not quit again.
            quitting_ = true;
            QCoreApplication::quit();
        }
        return;
    }
    write_pending_displays(trainer_);
    write_readings(trainer_);
    for (auto& w : windows_) w->sync();
    schedule_next_tick();
}

}  // namespace velorin::gui
