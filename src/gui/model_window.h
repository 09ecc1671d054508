#pragma once
// A Qt window that renders one window model: every control becomes a child
// widget at its layout position, synced from the model after every event and
// timer tick; user actions go to the program as events through `take`. The
// window can be resized and zoomed: its content scales uniformly with it,
// while every position in the model stays in layout units.

#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "session/scenario.h"
#include "ui/controls.h"

class QAbstractSlider;

namespace velorin {
class Trainer;
}

namespace velorin::gui {

class PacedDescriptions;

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
    // The dashboard of the main window, where the driving keys drive; null elsewhere.
    QWidget* driving_area() const { return driving_area_; }

    // The client size at zoom 1, and the zoom the content is drawn at: the
    // largest at which the whole layout fits the client area.
    QSize base_size() const { return base_size_; }
    double dpi() const { return dpi_; }  // the desktop's font resolution the layout is drawn at
    double zoom() const { return zoom_; }
    // Resizes the window to show its layout at `zoom`; Ctrl+0 returns to the default.
    void set_zoom(double zoom);
    void set_default_zoom(double zoom) { default_zoom_ = zoom; }
    // Runs before the window shows for the first time, to place it.
    void set_on_first_show(std::function<void(ModelWindow&)> place) { on_first_show_ = std::move(place); }
    // Runs when the window hides, to remember its place.
    void set_on_hide(std::function<void(ModelWindow&)> remember) { on_hide_ = std::move(remember); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Bound {
        ui::Control* control;
        QWidget* widget;
    };
    // The control's widget, named, placed and coloured as its model says.
    QWidget* make_widget(ui::Control& control, QWidget* parent);
    // The widget of the control's kind, sending its events (none for a line or shape).
    QWidget* widget_for(ui::Control& control, QWidget* parent);
    QAbstractSlider* slider_for(ui::Range& range, QWidget* parent);
    QPalette palette_for(const QWidget& widget, const ui::Control& control) const;
    ui::Rgb background_under(const ui::Control& control) const;
    // Labels and images that do something when clicked take the focus and the keys.
    bool is_choice(const ui::Control& control) const;
    void make_keyboard_usable(const Bound& b);
    const Bound* bound_of(const QObject* widget) const;
    void sync_control(const Bound& b);
    // Each button's caption with its Alt+letter shortcut.
    void sync_button_captions();
    // Labels name the boxes and sliders beside or above them (grids have readings).
    void attach_labels();
    // The controls' and the window's readings as their accessible names and
    // descriptions (paced: a screen reader hears each at most twice a second).
    void sync_readings();
    QWidget* reading_holder();  // where the window's own reading is said: its dashboard, or itself
    void relayout(double zoom);
    double fitting_zoom() const;  // the largest zoom at which the layout fits the client area
    void apply_zoom(const Bound& b);
    double scaled_dpi() const { return dpi_ * zoom_; }
    std::string target(const ui::Control& c) const { return model_.name + "." + c.name; }
    void send(ScenarioEvent::Verb verb, const ui::Control& c, std::vector<double> numbers = {}, std::string text = {});

    Trainer& trainer_;
    ui::WindowModel& model_;
    double dpi_;
    QSize base_size_;
    double zoom_ = 1.0;
    double default_zoom_ = 1.0;
    bool shown_once_ = false;
    std::function<void(ModelWindow&)> on_first_show_;
    std::function<void(ModelWindow&)> on_hide_;
    std::function<void(const ScenarioEvent&)> take_;
    std::vector<Bound> bound_;
    std::vector<QString> button_captions_;  // as the model had them when last written
    std::vector<QWidget*> choices_;  // the clickable labels and images, for the arrows
    QWidget* driving_area_ = nullptr;
    std::vector<bool> painted_shapes_;
    bool show_only_ = false;
    PacedDescriptions* descriptions_ = nullptr;
};

}  // namespace velorin::gui
