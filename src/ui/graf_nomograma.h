#pragma once
// Graf_nomograma: the lever diagram of the planetary gear.

#include "ui/controls.h"

namespace velorin::ui {

struct GrafNomograma : WindowModel {
    GrafNomograma();
    Picture grafico_epicicloidal;
    Label Label5;  // operating mode number
};

}  // namespace velorin::ui
