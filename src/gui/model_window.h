#pragma once
// A Qt window that renders one window model: every control becomes a child
// widget at its layout position, synced from the model after every event and
// timer tick; user actions go to the program as events through `take`.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "cli/scenario.h"
#include "ui/controls.h"

namespace velorin {
class Trainer;
}

namespace velorin::gui {

class ModelWindow : public QWidget {
    Q_OBJECT
public:
    // `take` hands each event of this window to the program.
    ModelWindow(Trainer& trainer, ui::WindowModel& model, double dpi, std::function<void(const ScenarioEvent&)> take);

    void sync();
    // A replay's window only shows: it never holds the other windows' input
    // as the program's modal windows do (the transport bar stays usable).
    void show_only() { show_only_ = true; }
    ui::WindowModel& model() { return model_; }
    QWidget* widget_for(const ui::Control& control) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Bound {
        ui::Control* control;
        QWidget* widget;
    };
    QWidget* make_widget(ui::Control& control, QWidget* parent);
    void sync_control(const Bound& b);
    std::string target(const ui::Control& c) const { return model_.name + "." + c.name; }
    void send(ScenarioEvent::Verb verb, const ui::Control& c, std::vector<double> numbers = {}, std::string text = {});

    Trainer& trainer_;
    ui::WindowModel& model_;
    double dpi_;
    std::function<void(const ScenarioEvent&)> take_;
    std::vector<Bound> bound_;
    std::vector<bool> painted_shapes_;
    bool show_only_ = false;
};

}  // namespace velorin::gui
