#pragma once
// Valores: the numeric values of the vehicle, the gradient scroll bar and the
// entries to the two analog-output choosers.

#include "ui/controls.h"

namespace velorin::ui {

struct Valores : WindowModel {
    Valores();
    // Caption labels and their value boxes, top to bottom.
    Label Label18; TextBox Text2;
    Label Label19; TextBox Text3;
    Label Label20; TextBox Text4;
    Label Label21; TextBox Text5;
    Label Label23; TextBox Text6;
    Label Label1;  TextBox Text1;
    Label Label2;  TextBox Text7;
    Label Label3;  TextBox Text8;
    Label Label5;  TextBox Text9;
    Label Label6;  TextBox Text10;
    Label Label7;  Label CV;
    Label Label13; Label par_motor_MG1;
    Label Label11; Label par_motor_MG2;
    Label Label12; Label par_motor_Motor;
    Label Label14; Label cosumo_100Km;
    Label Label16; Label watt_frenos;
    Label Label9, Label10;  // analog outputs
    Label Label8;           // legend of the scroll bar
    Range HScroll1;
    Label Label4;           // gradient readout
    Button Command1;
};

}  // namespace velorin::ui
