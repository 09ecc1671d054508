/*
 * Keeps one overlay widget around the widget that has the keyboard focus. Qt's focusChanged signal
 * leads to follow, which moves the event filter from the old target to the new one. place then
 * fits the ring to the target, and runs again when the target moves, resizes, shows or hides.
 */
#include "gui/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace velorin::gui {

namespace {

const QColor kOuter(0, 0, 0);
const QColor kInner(255, 212, 0);

// The two bands; the mouse and the focused widget's own look go through the middle.
class Ring : public QWidget {
public:
    explicit Ring(QWidget* window) : QWidget(window) {
        setObjectName("FocusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kOuter);
        p.fillRect(rect().adjusted(FocusRing::kBand, FocusRing::kBand, -FocusRing::kBand, -FocusRing::kBand), kInner);
    }
};

}  // namespace

FocusRing::FocusRing() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

// The ring's window may have deleted it already; the QPointer is then null and the delete does
// nothing.
FocusRing::~FocusRing() { delete ring_; }

void FocusRing::follow(QWidget* widget) {
    if (target_) target_->removeEventFilter(this);
    // A window itself (a message box without a focused button) gets no ring.
    target_ = widget != nullptr && !widget->isWindow() ? widget : nullptr;
    if (target_) target_->installEventFilter(this);
    place();
}

void FocusRing::place() {
    if (!target_ || !target_->isVisible()) {
        if (ring_) ring_->hide();
        return;
    }
    QWidget* window = target_->window();
    if (!ring_) ring_ = new Ring(window);
    // setParent hides a widget, so the show() at the end is needed after a change of window.
    if (ring_->parentWidget() != window) ring_->setParent(window);
    // Both bands lie outside the target: with kBand 2 the ring reaches 4 pixels past each edge, so
    // a 100 by 20 widget gets a ring of 108 by 28.
    const int reach = 2 * kBand;
    const QRect around(target_->mapTo(window, QPoint(0, 0)), target_->size());
    ring_->setGeometry(around.adjusted(-reach, -reach, reach, reach));
    const QRect inside = ring_->rect().adjusted(reach, reach, -reach, -reach);
    ring_->setMask(QRegion(ring_->rect()) - QRegion(inside));
    ring_->raise();
    ring_->show();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide: place(); break;
            default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velorin::gui
