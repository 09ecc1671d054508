#pragma once
// Salidas_analógicas_1 and Salidas_analógicas_2: the two analog-output
// choosers share one layout.

#include "ui/controls.h"

namespace velorin::ui {

struct SalidasAnalogicas : WindowModel {
    explicit SalidasAnalogicas(std::string window_name);
    Label Label11;
    // Variable labels, top to bottom in the window's order.
    Label Label1, Label2, Label3, Label8, Label5, Label6, Label7, Label4, Label9, Label10;
    Button Command6;
};

}  // namespace velorin::ui
