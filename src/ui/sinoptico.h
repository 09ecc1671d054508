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
};

}  // namespace velorin::ui
