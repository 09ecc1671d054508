#pragma once
// sinoptico: the energy-flow diagram of the hybrid drive.

#include "ui/controls.h"

namespace velorin::ui {

struct Sinoptico : WindowModel {
    Sinoptico();
    Image Image1;  // background
    ControlArray<Image, 10> Image8;  // MG1 rotor frames
    ControlArray<Image, 9> Image9;   // MG2 rotor frames
    ControlArray<Image, 9> Image10;  // engine frames
    Label Label29, Label30, Label31, Label12;
    Image Image2, Image3;  // battery delivering / taking power
    Image Compresor, Image6;
    Image Cargador, Image14;
    Button Command1;
    // The diagram's own labels, drawn over a picture that holds no text so
    // that they follow the language.
    Label title, fuel, engine, planetary_1, planetary_2, mg1, mg2, wheels, inverter, phases_mg1, phases_mg2,
        air_con, charger, battery, legend_mechanical, legend_wiring, legend_discharging, legend_charging;
};

}  // namespace velorin::ui
