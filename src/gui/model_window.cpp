#include "gui/model_window.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

#include "app/event_table.h"
#include "app/trainer.h"
#include "gui/driving_area.h"
#include "gui/accessibility.h"
#include "gui/canvas_painter.h"
#include "gui/contrast.h"
#include "gui/grid_view.h"
#include "gui/image_widget.h"
#include "gui/layout_units.h"
#include "gui/mnemonics.h"
#include "gui/paced_descriptions.h"
#include "gui/picture_widget.h"
#include "gui/window_keys.h"
#include "gui/window_placement.h"
#include "gui/window_title.h"
#include "gui/zoom_keys.h"
#include "ui/principal.h"

namespace velorin::gui {

namespace {

constexpr int kReadingInterval = 500;  // ms: a screen reader hears a change at most twice a second

QColor colour(const ui::Rgb& c) { return QColor(c.r, c.g, c.b); }

// Halfway between two colours: a caption faded into its face.
QColor blend(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Captions keep their designed size unless they would not fit their label;
// then the font shrinks, so a long value never loses its end. A label that
// wraps shrinks only when its lines do not fit its height.
void fit_font(QLabel* label, const ui::Font& designed, double zoom) {
    QFont font = layout_font(designed, zoom);
    const QString text = label->text();
    const bool wraps = label->wordWrap();
    const auto fits = [&](const QFont& f) {
        const QFontMetrics metrics(f);
        if (!wraps) return metrics.horizontalAdvance(text) <= label->width();
        return metrics.boundingRect(QRect(0, 0, label->width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, text).height() <=
               label->height();
    };
    // In quarter points down to the smallest legible size.
    const double smallest = 5.75 * zoom;
    while (font.pointSizeF() > smallest && !fits(font))
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.25 * zoom));
    if (font != label->font()) label->setFont(font);
}

bool wraps(const ui::Control& c) {
    return c.kind == ui::Kind::Label && !static_cast<const ui::Label&>(c).wrap_place.empty();
}

// Where a control stands on the window: its place in the layout, or a
// label's place to wrap in.
ui::Rect screen_rect(const ui::Control& c) {
    return wraps(c) ? static_cast<const ui::Label&>(c).wrap_place : c.rect;
}

// A scroll bar's minimum is at its left end, and its arrows and page clicks
// step the plain way even when it is drawn inverted. A bar whose left end is
// its highest value (the gradient: +10 at the left) therefore holds the
// negated value: +10 is then its minimum, at the left.
int widget_sign(const ui::Range& range) {
    return range.kind == ui::Kind::HScrollBar && range.first > range.last ? -1 : 1;
}

// Qt's scroll bar takes no focus and steps the opposite way for Left and
// Right (its controls are inverted for the wheel's sake): here the keys move
// the handle the way they point, as the arrows do.
class KeyedScrollBar : public QScrollBar {
public:
    // A click on it gives it the focus, so that the keys reach it.
    explicit KeyedScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) return QScrollBar::keyPressEvent(e);
        const bool leftwards = (e->key() == Qt::Key_Left) != isRightToLeft();
        triggerAction(leftwards ? SliderSingleStepSub : SliderSingleStepAdd);
        e->accept();
    }
};

// Clickable label: the system's labels take clicks (choosers, EV area).
class ClickLabel : public QLabel {
public:
    explicit ClickLabel(QWidget* parent, std::function<void()> on_click) : QLabel(parent), on_click_(std::move(on_click)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) on_click_();
    }

private:
    std::function<void()> on_click_;
};

}  // namespace

ModelWindow::ModelWindow(Trainer& trainer, ui::WindowModel& model, double dpi,
                         std::function<void(const ScenarioEvent&)> take)
    : QWidget(nullptr), trainer_(trainer), model_(model), dpi_(dpi), take_(std::move(take)) {
    setObjectName(QString::fromStdString(model.name));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (model.close_box) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    base_size_ = QSize(to_pixels(model.width, dpi), to_pixels(model.height, dpi));
    setMinimumSize((QSizeF(base_size_) * kSmallestZoom).toSize());
    resize(base_size_);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour(model.back));
    setPalette(palette);
    setAutoFillBackground(true);

    // The main window's dashboard comes first in the Tab order.
    if (auto* principal = dynamic_cast<ui::Principal*>(&model)) {
        driving_area_ = new DrivingArea(this);
        driving_area_->setGeometry(to_pixels(principal->cuadro.rect, dpi));
    }
    // Controls inside a picture become children of its widget.
    for (ui::Control* c : model.controls()) {
        if (c->kind == ui::Kind::Line || c->kind == ui::Kind::Shape) continue;  // painted by their container
        QWidget* parent = this;
        if (!c->parent.empty()) {
            if (const ui::Control* holder = model.find(c->parent)) parent = widget_for(*holder);
            if (!parent) parent = this;
        }
        if (QWidget* w = make_widget(*c, parent)) bound_.push_back({c, w});
    }
    for (const Bound& b : bound_) make_keyboard_usable(b);
    attach_labels();
    descriptions_ = new PacedDescriptions(this, kReadingInterval);
    add_zoom_keys(*this, [this] { return zoom_; }, [this](double zoom) { set_zoom(zoom); },
                  [this] { return default_zoom_; });
    sync();
}

void ModelWindow::set_zoom(double zoom) {
    zoom = clamp_zoom(zoom);
    QSize size = (QSizeF(base_size_) * zoom).toSize();
    // A zoom never pushes the window past its screen.
    if (const QScreen* screen = this->screen()) {
        const QRect available = client_of(screen->availableGeometry());
        size = size.boundedTo(available.size());
        const QRect frame = frameGeometry();
        const QSize margins = frame.size() - geometry().size();
        if (isVisible()) move(inside(QRect(frame.topLeft(), size + margins), screen->availableGeometry()).topLeft());
    }
    resize(size);
    // The zoom asked for, unless the screen made the window smaller.
    relayout(std::min({zoom, fitting_zoom()}));
}

double ModelWindow::fitting_zoom() const {
    return std::min(width() / static_cast<double>(base_size_.width()),
                    height() / static_cast<double>(base_size_.height()));
}

void ModelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize that only rounded the zoom's size to whole pixels keeps the zoom.
    if (size() != (QSizeF(base_size_) * zoom_).toSize()) relayout(fitting_zoom());
}

void ModelWindow::relayout(double zoom) {
    if (bound_.empty()) return;
    if (zoom == zoom_) return;
    zoom_ = zoom;
    for (const Bound& b : bound_) apply_zoom(b);
    if (auto* principal = dynamic_cast<ui::Principal*>(&model_))
        driving_area_->setGeometry(to_pixels(principal->cuadro.rect, scaled_dpi()));
    update();
}

void ModelWindow::apply_zoom(const Bound& b) {
    const ui::Control& c = *b.control;
    QWidget* w = b.widget;
    w->setFont(layout_font(c.font, zoom_));
    w->setGeometry(to_pixels(screen_rect(c), scaled_dpi()));
    if (auto* label = qobject_cast<QLabel*>(w)) fit_font(label, c.font, zoom_);
    if (auto* grid = dynamic_cast<GridView*>(w)) grid->set_dpi(scaled_dpi());
    if (auto* picture = dynamic_cast<PictureWidget*>(w)) picture->set_scale(scaled_dpi(), zoom_);
}

void ModelWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (on_hide_ && !event->spontaneous()) on_hide_(*this);
}

QWidget* ModelWindow::widget_for(const ui::Control& control) const {
    for (const Bound& b : bound_)
        if (b.control == &control) return b.widget;
    return nullptr;
}

const ModelWindow::Bound* ModelWindow::bound_of(const QObject* widget) const {
    for (const Bound& b : bound_)
        if (b.widget == widget) return &b;
    return nullptr;
}

bool ModelWindow::is_choice(const ui::Control& c) const {
    if (c.kind != ui::Kind::Label && c.kind != ui::Kind::Image) return false;
    const ControlHandlers* handlers = trainer_.events.control(target(c));
    return handlers != nullptr && handlers->click;
}

void ModelWindow::make_keyboard_usable(const Bound& b) {
    const bool choice = is_choice(*b.control);
    if (choice) {
        b.widget->setProperty(kPressableProperty, true);
        b.widget->setFocusPolicy(Qt::StrongFocus);
        choices_.push_back(b.widget);
    }
    const ControlHandlers* handlers = trainer_.events.control(target(*b.control));
    const bool keyed_picture = b.control->kind == ui::Kind::Picture && handlers != nullptr && handlers->key;
    if (keyed_picture) b.widget->setFocusPolicy(Qt::StrongFocus);
    if (b.widget->focusPolicy() == Qt::NoFocus) return;
    // On the main window a click leaves the focus where it is, so a mouse
    // user's keys keep driving; Tab still reaches every control.
    if (driving_area_ != nullptr) b.widget->setFocusPolicy(Qt::TabFocus);
    if (choice || keyed_picture || b.control->kind == ui::Kind::Button) b.widget->installEventFilter(this);
}

bool ModelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const Bound* b = bound_of(watched);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (b == nullptr) return false;
    if (b->control->kind == ui::Kind::Button) {
        // Space presses a button by itself; Enter presses the focused one too.
        if (key.key() != Qt::Key_Space && presses(key)) {
            static_cast<QPushButton*>(b->widget)->click();
            return true;
        }
        return false;
    }
    if (b->control->kind == ui::Kind::Picture) {
        if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right) return false;
        send(ScenarioEvent::Verb::Key, *b->control, {key.key() == Qt::Key_Left ? 1.0 * kKeyLeft : 1.0 * kKeyRight});
        return true;
    }
    if (presses(key)) {
        send(ScenarioEvent::Verb::Click, *b->control);
        return true;
    }
    if (QWidget* next = choice_towards(*b->widget, choices_, key.key())) {
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void ModelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (driving_area_ != nullptr && !event->spontaneous()) driving_area_->setFocus(Qt::ActiveWindowFocusReason);
}

void ModelWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Escape, from any control of the main window, gives the keys back to the
    // car; any other window it closes as its close box does.
    if (driving_area_ != nullptr)
        driving_area_->setFocus(Qt::OtherFocusReason);
    else
        close();
}

void ModelWindow::send(ScenarioEvent::Verb verb, const ui::Control& c, std::vector<double> numbers, std::string text) {
    take_({0, 0, verb, target(c), std::move(text), std::move(numbers)});
}

// A transparent control is read against what lies under it: the picture that
// holds it, else the topmost filled shape it lies on (the dashboard's black
// frame), else the window.
ui::Rgb ModelWindow::background_under(const ui::Control& c) const {
    if (!c.transparent) return c.back;
    if (!c.parent.empty()) {
        if (const ui::Control* holder = model_.find(c.parent)) return holder->back;
    }
    ui::Rgb under = model_.back;
    const int x = c.rect.left + c.rect.width / 2, y = c.rect.top + c.rect.height / 2;
    for (const ui::Control* s : model_.controls()) {
        if (s->kind != ui::Kind::Shape || !s->parent.empty() || !static_cast<const ui::Shape*>(s)->filled) continue;
        const ui::Rect& r = s->rect;
        if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height)
            under = static_cast<const ui::Shape*>(s)->fill;
    }
    return under;
}

QWidget* ModelWindow::make_widget(ui::Control& c, QWidget* parent) {
    QWidget* w = widget_for(c, parent);
    if (w == nullptr) return nullptr;
    w->setObjectName(QString::fromStdString(c.name));
    w->setGeometry(to_pixels(screen_rect(c), scaled_dpi()));
    w->setFont(layout_font(c.font, zoom_));
    w->setPalette(palette_for(*w, c));
    w->setAutoFillBackground(!c.transparent);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setWordWrap(wraps(c));
        label->setAlignment((c.align == 1 ? Qt::AlignRight : c.align == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        if (c.kind == ui::Kind::Label && static_cast<ui::Label&>(c).border) label->setFrameShape(QFrame::Box);
    }
    return w;
}

QWidget* ModelWindow::widget_for(ui::Control& c, QWidget* parent) {
    using Verb = ScenarioEvent::Verb;
    switch (c.kind) {
        case ui::Kind::Button: {
            auto* b = new QPushButton(parent);
            connect(b, &QPushButton::clicked, this, [this, &c] { send(Verb::Click, c); });
            return b;
        }
        case ui::Kind::Label: return new ClickLabel(parent, [this, &c] { send(Verb::Click, c); });
        case ui::Kind::Image:
            return new ImageWidget(parent, static_cast<ui::Image&>(c).artwork, [this, &c] { send(Verb::Click, c); });
        case ui::Kind::TextBox: {
            auto* e = new QLineEdit(parent);
            connect(e, &QLineEdit::textEdited, this,
                    [this, &c](const QString& text) { send(Verb::Text, c, {}, text.toStdString()); });
            return e;
        }
        case ui::Kind::CheckBox: {
            auto* box = new QCheckBox(parent);
            connect(box, &QCheckBox::clicked, this, [this, &c](bool on) { send(Verb::Check, c, {on ? 1.0 : 0.0}); });
            return box;
        }
        case ui::Kind::VSlider:
        case ui::Kind::HScrollBar: return slider_for(static_cast<ui::Range&>(c), parent);
        case ui::Kind::Grid: return new GridView(parent, static_cast<ui::Grid&>(c), target(c), dpi_, take_);
        case ui::Kind::Picture:
            return new PictureWidget(parent, static_cast<ui::Picture&>(c), model_, dpi_,
                                     [this, &c](double x, double y) { send(Verb::Mouse, c, {x, y}); });
        case ui::Kind::Line:
        case ui::Kind::Shape: break;
    }
    return nullptr;
}

QAbstractSlider* ModelWindow::slider_for(ui::Range& range, QWidget* parent) {
    const bool vertical = range.kind == ui::Kind::VSlider;
    QAbstractSlider* slider = nullptr;
    if (vertical)
        slider = new QSlider(Qt::Vertical, parent);
    else
        slider = new KeyedScrollBar(parent);
    const int sign = widget_sign(range);
    slider->setRange(std::min(sign * range.first, sign * range.last), std::max(sign * range.first, sign * range.last));
    // The model's first end is the top; Qt puts a vertical slider's
    // minimum at the bottom. (A slider steps as it is drawn.)
    if (vertical) {
        slider->setInvertedAppearance(range.first <= range.last);
        slider->setInvertedControls(slider->invertedAppearance());
    }
    connect(slider, &QAbstractSlider::valueChanged, this, [this, &range, sign](int value) {
        send(ScenarioEvent::Verb::Scroll, range, {static_cast<double>(sign * value)});
    });
    return slider;
}

QPalette ModelWindow::palette_for(const QWidget& w, const ui::Control& c) const {
    QPalette palette = w.palette();
    const QColor fore = on_background(colour(c.fore), colour(background_under(c)));
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::ButtonText, fore);
    palette.setColor(QPalette::Text, fore);
    palette.setColor(QPalette::Button, colour(c.back));
    palette.setColor(QPalette::Window, colour(c.back));
    palette.setColor(QPalette::Base, colour(c.back));
    // A control that cannot be used keeps its face but greys its caption.
    const QColor greyed = blend(fore, colour(c.back));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, greyed);
    if (c.kind == ui::Kind::CheckBox) {
        // The indicator is drawn in the Base and Text colours: a white box
        // with a dark tick shows on any background; the caption keeps its own.
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
    }
    return palette;
}

void ModelWindow::sync_button_captions() {
    std::vector<QString> captions;
    for (const Bound& b : bound_)
        if (b.control->kind == ui::Kind::Button) captions.push_back(QString::fromStdString(b.control->caption));
    if (captions == button_captions_) return;
    button_captions_ = captions;
    const std::vector<QString> marked = with_mnemonics(captions);
    size_t i = 0;
    for (const Bound& b : bound_)
        if (b.control->kind == ui::Kind::Button) static_cast<QPushButton*>(b.widget)->setText(marked[i++]);
}

void ModelWindow::attach_labels() {
    const auto same_parent = [](const ui::Control& a, const ui::Control& b) { return a.parent == b.parent; };
    for (const Bound& b : bound_) {
        const ui::Control& c = *b.control;
        if (c.kind != ui::Kind::TextBox && c.kind != ui::Kind::VSlider && c.kind != ui::Kind::HScrollBar) continue;
        // The nearest label ending left of the control on its line, else the nearest one above it.
        const Bound* best = nullptr;
        long best_gap = 0;
        for (const Bound& l : bound_) {
            const ui::Control& label = *l.control;
            if (label.kind != ui::Kind::Label || !same_parent(label, c) || is_choice(label) ||
                static_cast<QLabel*>(l.widget)->buddy() != nullptr)
                continue;
            const ui::Rect& r = label.rect;
            const ui::Rect& box = c.rect;
            const bool on_line = r.top < box.top + box.height && box.top < r.top + r.height;
            const bool left = on_line && r.left + r.width <= box.left + box.width / 2 && r.left < box.left;
            const bool above = r.top + r.height <= box.top + box.height / 2 && r.left < box.left + box.width &&
                               box.left < r.left + r.width;
            if (!left && !above) continue;
            const long gap = left ? box.left - (r.left + r.width) : 100000L + box.top - (r.top + r.height);
            if (best == nullptr || gap < best_gap) best = &l, best_gap = gap;
        }
        if (best != nullptr) static_cast<QLabel*>(best->widget)->setBuddy(b.widget);
    }
}

QWidget* ModelWindow::reading_holder() { return driving_area_ != nullptr ? driving_area_ : this; }

void ModelWindow::sync_readings() {
    const auto follow = [this](QWidget* w, const ui::Reading& r) {
        if (r.name.empty() && r.value.empty() && w->accessibleName().isEmpty() && w->accessibleDescription().isEmpty())
            return;
        const QString name = QString::fromStdString(r.name);
        if (w->accessibleName() != name) w->setAccessibleName(name);
        descriptions_->set(w, QString::fromStdString(r.value));
    };
    for (const Bound& b : bound_) follow(b.widget, b.control->reading);
    follow(reading_holder(), model_.reading);
}

void ModelWindow::sync() {
    sync_button_captions();
    for (const Bound& b : bound_) sync_control(b);
    // Shapes and lines drawn on the window itself (frames, warning marks).
    std::vector<bool> shapes;
    for (const ui::Control* c : model_.controls())
        if (c->parent.empty() && (c->kind == ui::Kind::Shape || c->kind == ui::Kind::Line)) shapes.push_back(c->visible);
    if (shapes != painted_shapes_) {
        painted_shapes_ = std::move(shapes);
        update();
    }
    sync_readings();
    // A window without a caption of its own is named by what it shows, and
    // then by the program's name.
    const std::string& title = model_.caption.empty() ? model_.reading.name : model_.caption;
    if (const QString shown = window_title(title); shown != windowTitle()) setWindowTitle(shown);
    if (model_.visible && !isVisible()) {
        setWindowModality(!show_only_ && trainer_.is_modal(model_) ? Qt::ApplicationModal : Qt::NonModal);
        if (on_first_show_ && !shown_once_) on_first_show_(*this);
        shown_once_ = true;
        show();
        if (QGuiApplication::platformName() != "offscreen") raise();
    } else if (!model_.visible && isVisible()) {
        hide();
    }
}

void ModelWindow::sync_control(const Bound& b) {
    const ui::Control& c = *b.control;
    QWidget* w = b.widget;
    const QSignalBlocker block(w);  // positions the program sets run no handler
    const QString caption = QString::fromStdString(c.caption);
    if (qobject_cast<QPushButton*>(w)) {
        // sync_button_captions writes the captions, with their shortcuts.
    } else if (auto* image = dynamic_cast<ImageWidget*>(w)) {
        image->set_artwork(static_cast<const ui::Image&>(c).artwork);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text() != caption) {
            label->setText(caption);
            fit_font(label, c.font, zoom_);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != caption) edit->setText(caption);
        edit->setReadOnly(static_cast<const ui::TextBox&>(c).read_only);
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        if (box->text() != caption) box->setText(caption);
        box->setChecked(static_cast<const ui::CheckBox&>(c).checked);
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        const auto& range = static_cast<const ui::Range&>(c);
        slider->setValue(widget_sign(range) * range.value);
    } else if (auto* grid = dynamic_cast<GridView*>(w)) {
        grid->sync();
    } else if (auto* picture = dynamic_cast<PictureWidget*>(w)) {
        picture->refresh();
    }
    const QRect geometry = to_pixels(screen_rect(c), scaled_dpi());
    if (w->geometry() != geometry) w->setGeometry(geometry);
    if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
    if (w->isVisibleTo(w->parentWidget()) != c.visible) w->setVisible(c.visible);
}

void ModelWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const ui::Control* c : model_.controls()) {
        if (!c->parent.empty() || !c->visible) continue;
        if (c->kind == ui::Kind::Shape) paint_shape(p, static_cast<const ui::Shape&>(*c), scaled_dpi(), zoom_);
        if (c->kind == ui::Kind::Line) paint_line(p, static_cast<const ui::Line&>(*c), scaled_dpi(), zoom_);
    }
}

void ModelWindow::closeEvent(QCloseEvent* event) {
    // The logic decides whether the window goes away; sync follows it.
    event->ignore();
    take_({0, 0, ScenarioEvent::Verb::Close, model_.name, {}, {}});
}

}  // namespace velorin::gui
