#pragma once
// The dashboard as a place that takes the focus: while it has it, the
// driving keys drive the car; anywhere else a key belongs to the control that
// has the focus. It lies over the dashboard's frame, lets the mouse through
// to the pictures below and draws nothing itself (the focus ring shows it).

#include <QWidget>

namespace velorin::gui {

class DrivingArea : public QWidget {
public:
    explicit DrivingArea(QWidget* parent);
};

}  // namespace velorin::gui
