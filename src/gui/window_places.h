#pragma once
// Opens every window wholly on the screen of the main window: at the place
// and size the user left it last time (per user, while that place is still
// on a screen), else in a tidy arrangement beside the windows already open,
// at the zoom that suits the screen. The centred windows open centred.

#include <QRect>
#include <QSettings>
#include <QString>

#include <vector>

class QScreen;
class QWidget;

namespace velorin::gui {

class InstructorPanel;
class ModelWindow;

class WindowPlaces {
public:
    WindowPlaces();

    // Places `window` when it first shows and remembers its place when it hides.
    void attach(ModelWindow& window);
    void set_main_window(ModelWindow& main) { main_ = &main; }
    // The on-screen panel: zoomed and placed now, remembered by `remember_panel`.
    void place_panel(InstructorPanel& panel);
    void remember_panel(const InstructorPanel& panel);
    void remember(const QWidget& window);

    // The bottom `height` pixels of every screen's free area belong to
    // another window (a replay's transport bar): windows open above them.
    void keep_bottom_clear(int height) { bottom_kept_clear_ = height; }

    // The zoom for a window of `base` client size at zoom 1: the screen's
    // first zoom, lowered so that the whole window fits.
    double fitting_zoom(const QSize& base) const;

private:
    void place(ModelWindow& window);
    QRect main_screen_area() const;
    QRect area_of(const QScreen& screen) const;
    std::vector<QRect> open_frames(const QWidget& except) const;
    bool restore(QWidget& window);
    void arrange_beside_open(QWidget& window);

    QSettings settings_;
    ModelWindow* main_ = nullptr;
    std::vector<QWidget*> windows_;
    int bottom_kept_clear_ = 0;
};

}  // namespace velorin::gui
