#pragma once
// The on-screen panel's keys, taken from the main window too, so the student
// need not switch windows to drive. Only there: a key typed into a text box,
// a file dialog or a message box, or pressed in any other window, goes where
// it was typed.

#include <QObject>

class QWidget;

namespace velorin::gui {

class InstructorPanel;

// Installed on the application, it sees every key event first.
class DrivingKeys : public QObject {
public:
    DrivingKeys(InstructorPanel& panel, const QWidget& main_window) : panel_(panel), main_window_(main_window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool drives(const QObject* watched) const;

    InstructorPanel& panel_;
    const QWidget& main_window_;
};

}  // namespace velorin::gui
