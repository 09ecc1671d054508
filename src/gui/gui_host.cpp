#include "gui/gui_host.h"

#include <QCoreApplication>

#include "app/trainer.h"
#include "gui/instructor_panel.h"

namespace velorin::gui {

GuiHost::GuiHost(Trainer& trainer, double dpi) : trainer_(trainer) {
    for (ui::WindowModel* model : trainer.windows())
        windows_.push_back(std::make_unique<ModelWindow>(trainer, *model, dpi, [this] { after_event(); }));
    places_.set_main_window(*windows_.front());
    for (auto& w : windows_) places_.attach(*w);
    auto models = trainer.timers();
    for (size_t i = 0; i < timers_.size(); ++i) {
        timers_[i].setTimerType(Qt::PreciseTimer);
        connect(&timers_[i], &QTimer::timeout, this, [this, timer = models[i]] {
            trainer_.tick(*timer);
            after_event();
        });
    }
}

GuiHost::~GuiHost() = default;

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

void GuiHost::sync_timers() {
    auto models = trainer_.timers();
    for (size_t i = 0; i < timers_.size(); ++i) {
        const ui::Timer& model = *models[i];
        QTimer& timer = timers_[i];
        if (!model.enabled) {
            timer.stop();
        } else if (!timer.isActive() || epochs_[i] != model.epoch) {
            timer.start(model.interval_ms);
            epochs_[i] = model.epoch;
        }
    }
}

void GuiHost::after_event() {
    if (trainer_.finished()) {
        for (auto& timer : timers_) timer.stop();
        if (panel_) places_.remember_panel(*panel_);
        for (auto& w : windows_) w->hide();
        if (!quitting_) {
            quitting_ = true;
            QCoreApplication::quit();
        }
        return;
    }
    for (auto& w : windows_) w->sync();
    sync_timers();
}

}  // namespace velorin::gui
