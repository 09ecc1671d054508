/*
 * Builds the layout shared by both analog-output choosers, which differ here only in the name
 * passed in. A row helper stacks ten variable labels between the heading and the button.
 */
#include "ui/salidas_analogicas.h"

namespace velorin::ui {

namespace {
// Row 9 starts at 600 + 3240 = 3840 and ends at 4140, clear of Command6 at 4350.
Rect entry_at(int row) { return {300, 600 + row * 360, 3300, 300}; }
}  // namespace

// The name is moved into the base, so the constructor body must not read window_name.
SalidasAnalogicas::SalidasAnalogicas(std::string window_name)
    : WindowModel(std::move(window_name), 3900, 5100),
      Label11(*this, "Label11", {300, 150, 3300, 315}),
      Label1(*this, "Label1", entry_at(0)),
      Label2(*this, "Label2", entry_at(1)),
      Label3(*this, "Label3", entry_at(2)),
      Label8(*this, "Label8", entry_at(3)),
      Label5(*this, "Label5", entry_at(4)),
      Label6(*this, "Label6", entry_at(5)),
      Label7(*this, "Label7", entry_at(6)),
      Label4(*this, "Label4", entry_at(7)),
      Label9(*this, "Label9", entry_at(8)),
      Label10(*this, "Label10", entry_at(9)),
      Command6(*this, "Command6", {1200, 4350, 1500, 405}) {
    Label11.font.bold = true;
    for (Label* l : {&Label1, &Label2, &Label3, &Label8, &Label5, &Label6, &Label7, &Label4, &Label9, &Label10}) {
        l->fore = {255, 255, 0};
        l->back = {0, 0, 0};
        l->transparent = false;
    }
}

}  // namespace velorin::ui
