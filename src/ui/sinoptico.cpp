#include "ui/sinoptico.h"

namespace velorin::ui {

Sinoptico::Sinoptico()
    : WindowModel("sinoptico", 7875, 4485),
      Image1(*this, "Image1", {-75, -30, 7995, 4515}),
      Image8(*this, "Image8", Rect{3330, 1380, 405, 405}),
      Image9(*this, "Image9", Rect{3360, 2115, 405, 405}),
      Image10(*this, "Image10", Rect{2115, 1440, 405, 405}),
      Label29(*this, "Label29", {1755, 930, 1300, 255}),
      Label30(*this, "Label30", {3675, 1155, 1300, 255}),
      Label31(*this, "Label31", {3630, 2625, 1300, 255}),
      Label12(*this, "Label12", {5085, 1185, 1400, 285}),
      Image2(*this, "Image2", {4815, 1560, 1065, 120}),
      Image3(*this, "Image3", {4815, 1560, 1065, 120}),
      Compresor(*this, "Compresor", {2670, 435, 555, 675}),
      Image6(*this, "Image6", {3225, 900, 1440, 120}),
      Cargador(*this, "Cargador", {6195, 465, 750, 495}),
      Image14(*this, "Image14", {4830, 900, 1395, 120}),
      Command1(*this, "Command1", {6105, 3915, 1500, 405}) {
    back = {255, 255, 255};
    Image1.artwork = "synoptic";
    for (size_t i = 0; i < Image8.size(); ++i) Image8[i].artwork = "mg1_" + std::to_string(i);
    for (size_t i = 0; i < Image9.size(); ++i) Image9[i].artwork = "mg2_" + std::to_string(i);
    for (size_t i = 0; i < Image10.size(); ++i) Image10[i].artwork = "engine" + std::to_string(i);
    for (size_t i = 0; i < Image8.size(); ++i) Image8[i].visible = false;
    for (size_t i = 0; i < Image9.size(); ++i) Image9[i].visible = false;
    for (size_t i = 0; i < Image10.size(); ++i) Image10[i].visible = false;
    Label29.fore = {255, 0, 0};
    Label30.fore = {0, 0, 255};
    Label31.fore = {0, 192, 0};
    Label12.fore = {0, 0, 192};
    Label12.font.size = 9.75;
    for (Label* l : {&Label29, &Label30, &Label31, &Label12}) l->font.bold = true;
    Image2.artwork = "arrow_out";
    Image3.artwork = "arrow_in";
    Compresor.artwork = "compressor";
    Image6.artwork = "flow";
    Cargador.artwork = "charger";
    Image14.artwork = "flow";
    for (Image* i : {&Image2, &Image3, &Compresor, &Image6, &Cargador, &Image14}) i->visible = false;
}

}  // namespace velorin::ui
