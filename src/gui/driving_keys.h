#pragma once
// The on-screen panel's keys, taken from the main window's dashboard too, so
// the student need not switch windows to drive. Only there: a key pressed on
// a focused button, typed into a text box, a file dialog or a message box, or
// pressed in any other window, goes where it was typed.

#include <QObject>

class QWidget;

namespace velorin::gui {

class InstructorPanel;

// Installed on the application, it sees every key event first.
class DrivingKeys : public QObject {
public:
    // `dashboard` is the main window's place where the keys drive.
    DrivingKeys(InstructorPanel& panel, const QWidget& dashboard) : panel_(panel), dashboard_(dashboard) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool drives(const QObject* watched) const;

    InstructorPanel& panel_;
    const QWidget& dashboard_;
};

}  // namespace velorin::gui
