#include "gui/window_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "gui/instructor_panel.h"
#include "gui/model_window.h"
#include "gui/window_placement.h"

namespace velorin::gui {

namespace {

// Opened centred on the screen, and centred on the window that opens it.
constexpr const char* kCentredOnScreen = "Ensayo";
constexpr const char* kCentredOnOpener = "Seleccion_recorridos";

// The object name is the storage key, so it must be set before a window is placed and stay the
// same between runs; windows sharing a name would share a place.
QString key_of(const QWidget& window) { return QStringLiteral("windows/") + window.objectName(); }
QString zoom_key_of(const QWidget& window) { return QStringLiteral("zoom/") + window.objectName(); }

QRect frame_of(const QWidget& window) {
    // Before the window manager has framed a window its frame is estimated.
    const QRect frame = window.frameGeometry();
    return frame == window.geometry() ? with_frame(window.geometry()) : frame;
}

}  // namespace

WindowPlaces::WindowPlaces() : settings_(QStringLiteral("velorin"), QStringLiteral("windows")) {}

QRect WindowPlaces::main_screen_area() const {
    const QScreen* screen = main_ && main_->isVisible() ? main_->screen() : QGuiApplication::primaryScreen();
    return screen ? area_of(*screen) : QRect(0, 0, 1366, 768 - bottom_kept_clear_);
}

QRect WindowPlaces::area_of(const QScreen& screen) const {
    return screen.availableGeometry().adjusted(0, 0, 0, -bottom_kept_clear_);
}

double WindowPlaces::fitting_zoom(const QSize& base) const {
    const QRect area = main_screen_area();
    const double first = first_zoom(area, main_ ? main_->base_size().width() : base.width(),
                                    main_ ? main_->dpi() / kDesignDpi : 1.0);
    return std::min(first, largest_zoom_inside(base, area));
}

void WindowPlaces::attach(ModelWindow& window) {
    // Only the pointer is kept, and the callbacks below hold this object, so both must live as
    // long as they can be used.
    windows_.push_back(&window);
    window.set_default_zoom(fitting_zoom(window.base_size()));
    window.set_on_first_show([this](ModelWindow& w) { place(w); });
    window.set_on_hide([this](ModelWindow& w) { remember(w); });
}

std::vector<QRect> WindowPlaces::open_frames(const QWidget& except) const {
    std::vector<QRect> frames;
    // The main window goes first because arrange gives the first rectangle the greater weight.
    if (main_ && main_ != &except && main_->isVisible()) frames.push_back(frame_of(*main_));
    for (const QWidget* w : windows_)
        if (w != &except && w != main_ && w->isVisible()) frames.push_back(frame_of(*w));
    return frames;
}

bool WindowPlaces::restore(QWidget& window) {
    const QRect client = settings_.value(key_of(window)).toRect();
    if (!client.isValid()) return false;
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(area_of(*screen));
    const auto place = remembered_place(with_frame(client), areas);
    if (!place) return false;
    window.setGeometry(client_of(apart_from_open(place->frame, place->available, open_frames(window))));
    return true;
}

void WindowPlaces::arrange_beside_open(QWidget& window) {
    const QRect area = main_screen_area();
    const std::vector<QRect> open = open_frames(window);
    const QSize frame = with_frame(QRect(QPoint(0, 0), window.size())).size();
    // One size goes in, so one rectangle comes back and front() exists.
    const QRect place = open.empty() ? inside(QRect(area.topLeft(), frame), area) : arrange(area, open, {frame}).front();
    window.move(place.topLeft());  // a window's position is its frame's
}

void WindowPlaces::place(ModelWindow& window) {
    const bool centred_on_screen = window.objectName() == QLatin1String(kCentredOnScreen);
    const bool centred_on_opener = window.objectName() == QLatin1String(kCentredOnOpener);
    // Restoring or zooming comes before centring, since the centring below reads the window's
    // size. A restored window keeps its size, so its zoom is not set here.
    const bool restored = restore(window);
    if (!restored) window.set_zoom(fitting_zoom(window.base_size()));
    // The centred windows keep their remembered size but always open centred.
    if (centred_on_screen) {
        const QRect area = main_screen_area();
        window.move(centred(with_frame(window.geometry()).size(), area, area).topLeft());
    } else if (centred_on_opener) {
        const QWidget* opener = nullptr;
        for (const QWidget* w : windows_)
            if (w != &window && w->isVisible() && w->isActiveWindow()) opener = w;
        const QRect area = main_screen_area();
        // Without an active opener the main window is used, and without that the screen.
        const QRect over = opener ? frame_of(*opener) : main_ ? frame_of(*main_) : area;
        window.move(centred(with_frame(window.geometry()).size(), over, area).topLeft());
    } else if (!restored) {
        arrange_beside_open(window);
    }
}

void WindowPlaces::place_panel(InstructorPanel& panel) {
    // The panel's size follows its content, so its zoom is what is remembered.
    const double first = fitting_zoom(panel.base_size());
    panel.set_default_zoom(first);
    // A zoom left on a larger screen (or written by hand) is brought down to this one's.
    const double remembered = settings_.value(zoom_key_of(panel), first).toDouble();
    panel.set_zoom(std::isfinite(remembered) ? std::min(remembered, largest_zoom_inside(panel.base_size(), main_screen_area()))
                                             : first);
    if (!restore(panel)) {
        arrange_beside_open(panel);
        // The panel sizes itself again as it first shows, and a window resized
        // once it exists is placed by its client area: place that area below
        // the frame's title bar now, or the title bar is left above the screen.
        panel.setGeometry(client_of(QRect(panel.pos(), with_frame(panel.geometry()).size())));
    }
    windows_.push_back(&panel);
}

void WindowPlaces::remember_panel(const InstructorPanel& panel) {
    remember(panel);
    settings_.setValue(zoom_key_of(panel), panel.zoom());
}

// Stores the client rectangle without the frame, as restore expects: it adds the estimated frame
// itself.
void WindowPlaces::remember(const QWidget& window) { settings_.setValue(key_of(window), window.geometry()); }

}  // namespace velorin::gui
