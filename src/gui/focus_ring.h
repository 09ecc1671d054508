#pragma once
// A focus ring that shows on any background: drawn around whichever widget
// has the keyboard focus, in every window of the program, as two bands of
// kBand pixels, dark outside and bright inside, so one of them stands out on
// white, grey, dark blue and black alike. The widgets' own focus marks (a
// dotted line, a 1-pixel frame) are kept; this one is drawn over them.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace velorin::gui {

class FocusRing : public QObject {
public:
    static constexpr int kBand = 2;  // pixels of each colour

    // Follows the focus from now on; one for the whole application.
    FocusRing();
    ~FocusRing() override;

    // The ring's own widget (a child of the focused widget's window) while it shows.
    const QWidget* ring() const { return ring_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* widget);
    void place();

    QPointer<QWidget> target_;
    QPointer<QWidget> ring_;  // goes with the window it was last drawn in
};

}  // namespace velorin::gui
