/*
 * Builds the energy-flow window in one pass: the initializer list gives each control its name and
 * rectangle, and the body then sets artwork, colours, fonts and first visibility. Rotor frames,
 * engine frames, arrows and flow pictures are all left hidden, so the state after construction is
 * a drive at rest, with the background and labels in place. Text is set here for four labels only;
 * the others get their look but no caption.
 */
#include "ui/sinoptico.h"

namespace velorin::ui {

// Rectangles read left, top, width, height. The background starts at -75 and is 7995 wide, so it
// reaches 7920 and covers the full 7875 of the window. The legend rows step by 167 (2610, 2777,
// 2944, 3111), so a new row would go at 3278.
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
      Command1(*this, "Command1", {6105, 3915, 1500, 405}),
      title(*this, "title", {150, 90, 4500, 240}),
      fuel(*this, "fuel", {900, 1860, 900, 210}),
      engine(*this, "engine", {1820, 1990, 1000, 210}),
      planetary_1(*this, "planetary_1", {2560, 1180, 800, 150}),
      planetary_2(*this, "planetary_2", {2560, 1290, 800, 150}),
      mg1(*this, "mg1", {3282, 1860, 500, 180}),
      mg2(*this, "mg2", {3200, 2615, 400, 180}),
      wheels(*this, "wheels", {2510, 3395, 900, 200}),
      inverter(*this, "inverter", {4000, 2430, 900, 200}),
      phases_mg1(*this, "phases_mg1", {3840, 1440, 300, 130}),
      phases_mg2(*this, "phases_mg2", {3840, 2155, 300, 130}),
      air_con(*this, "air_con", {1830, 640, 800, 200}),
      charger(*this, "charger", {6170, 990, 800, 190}),
      battery(*this, "battery", {5850, 2330, 1300, 210}),
      legend_mechanical(*this, "legend_mechanical", {5570, 2610, 1680, 170}),
      legend_wiring(*this, "legend_wiring", {5570, 2777, 1680, 170}),
      legend_discharging(*this, "legend_discharging", {5570, 2944, 1680, 170}),
      legend_charging(*this, "legend_charging", {5570, 3111, 1680, 170}) {
    back = {255, 255, 255};
    Image1.artwork = "synoptic";
    // Artwork names are built from the frame index, counting from 0: the ten frames of Image8
    // become mg1_0 to mg1_9. The engine names have no underscore (engine0 to engine8), so the
    // prefixes must match the artwork exactly.
    for (size_t i = 0; i < Image8.size(); ++i) Image8[i].artwork = "mg1_" + std::to_string(i);
    for (size_t i = 0; i < Image9.size(); ++i) Image9[i].artwork = "mg2_" + std::to_string(i);
    for (size_t i = 0; i < Image10.size(); ++i) Image10[i].artwork = "engine" + std::to_string(i);
    // The frames of one array share one rectangle, so showing a single frame at a time is what
    // makes the picture turn.
    for (size_t i = 0; i < Image8.size(); ++i) Image8[i].visible = false;
    for (size_t i = 0; i < Image9.size(); ++i) Image9[i].visible = false;
    for (size_t i = 0; i < Image10.size(); ++i) Image10[i].visible = false;
    Label29.fore = {255, 0, 0};
    Label30.fore = {0, 0, 255};
    Label31.fore = {0, 192, 0};
    Label12.fore = {0, 0, 192};
    Label12.font.size = 9.75;
    for (Label* l : {&Label29, &Label30, &Label31, &Label12}) l->font.bold = true;
    // Both arrows occupy the same rectangle, so at most one should be visible at a time.
    Image2.artwork = "arrow_out";
    Image3.artwork = "arrow_in";
    Compresor.artwork = "compressor";
    Image6.artwork = "flow";
    Cargador.artwork = "charger";
    Image14.artwork = "flow";
    for (Image* i : {&Image2, &Image3, &Compresor, &Image6, &Cargador, &Image14}) i->visible = false;

    // One row of the style table below; it points at the member label, so the loop changes the
    // window's own controls and not copies.
    struct Look {
        Label* label;
        Rgb colour;
        double size;
        int align;
    };
    constexpr int left = 0, right = 1, centre = 2;
    for (const Look& look : {
             Look{&title, {55, 71, 79}, 7.5, left},         Look{&fuel, {109, 76, 65}, 6.5, centre},
             Look{&engine, {198, 40, 40}, 7, centre},       Look{&planetary_1, {66, 66, 66}, 5, centre},
             Look{&planetary_2, {66, 66, 66}, 5, centre},   Look{&mg1, {21, 101, 192}, 6.5, centre},
             Look{&mg2, {46, 125, 50}, 6.5, centre},        Look{&wheels, {66, 66, 66}, 6.5, centre},
             Look{&inverter, {69, 90, 100}, 6.5, centre},   Look{&phases_mg1, {240, 120, 0}, 5, centre},
             Look{&phases_mg2, {240, 120, 0}, 5, centre},   Look{&air_con, {11, 111, 214}, 6.5, right},
             Look{&charger, {69, 90, 100}, 6.5, centre},    Look{&battery, {26, 35, 126}, 6.5, centre},
         }) {
        look.label->fore = look.colour;
        look.label->font.size = look.size;
        look.label->font.bold = true;
        look.label->align = look.align;
    }
    // The legend rows keep the default weight and alignment, which is why they are outside the
    // table: its loop would make them bold.
    for (Label* l : {&legend_mechanical, &legend_wiring, &legend_discharging, &legend_charging}) {
        l->fore = {55, 71, 79};
        l->font.size = 5.5;
    }
    // These short marks read the same in every language, so they can be fixed at construction.
    mg1.caption = "MG1";
    mg2.caption = "MG2";
    phases_mg1.caption = phases_mg2.caption = "3~";
}

}  // namespace velorin::ui
