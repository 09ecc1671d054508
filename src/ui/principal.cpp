/*
 * Builds the main window as it stands in IG-OFF: a black dashboard above, three panels of buttons
 * below it and a last row of buttons at the bottom. The initialiser list gives the controls their
 * places; the constructor's body then sets parents, pictures, colours and what can be seen or used
 * at the start. Controls for later states already exist here and are hidden, so a change of state
 * has only to change their flags.
 */
#include "ui/principal.h"

namespace velorin::ui {

namespace {
constexpr Rgb kCyan{0, 255, 255};
// Equal to the default background of a Control; the window's own background is set to a slightly
// different tone.
constexpr Rgb kButtonFace{236, 233, 216};
// Grafico repeats this value as a literal for its own Grabar_pausa_datos.
constexpr Rgb kRecordingFace{255, 128, 128};
constexpr Rgb kTestGreen{0, 192, 0};

// Stores the picture's name, not a pointer, so a later change of that name would break the link.
// The control's rect then counts from the picture's corner: Label5 at (1150, 1900) in Picture_KM
// at (3765, 855) stands at (4915, 2755) in the window.
void inside(Control& c, const Control& picture) { c.parent = picture.name; }
}  // namespace

// Line_Km and Line_KW start at the centres of their circles: Shape1_0 at (1365, 1380), 120 across,
// is centred on (1425, 1440). Both ends of Line_Km lie there, so it has no length yet. The two
// sliders have 0 at the top end and 100 at the bottom. Img_pendiente and Cambio_indicador spell
// out Rect because ControlArray cannot deduce a type from bare braces. The names Freno_hidráulico
// and Reloj_batería carry accents that their members lack, which matters in a search by name.
Principal::Principal()
    : WindowModel("Principal", 10905, 6675),
      cuadro(*this, "cuadro", Shape::Form::RoundedRectangle, {225, 330, 10440, 3810}),
      Picture_KM(*this, "Picture_KM", {3765, 855, 3780, 2790}),
      Line_Km(*this, "Line_Km", 1425, 1440, 1425, 1440, 4, kCyan),
      Line_temperatura(*this, "Line_temperatura", 3525, 2145, 3510, 2045, 4, kCyan),
      Label5(*this, "Label5", {1150, 1900, 600, 255}),
      Shape1_0(*this, "Shape1(0)", Shape::Form::Circle, {1365, 1380, 120, 120}),
      Image3(*this, "Image3", {1125, 2490, 600, 200}),
      Picture_Kw_2(*this, "Picture_Kw_2", {1080, 1200, 1995, 2070}),
      Line_KW(*this, "Line_KW", 1005, 1020, 375, 1020, 2, kCyan),
      Label6(*this, "Label6", {800, 1350, 450, 255}),
      Shape2(*this, "Shape2", Shape::Form::Circle, {960, 975, 90, 90}),
      Freno_hidraulico(*this, "Freno_hidráulico", Shape::Form::Circle, {435, 1530, 210, 240}),
      Picture_Kw(*this, "Picture_Kw", {630, 3390, 2925, 180}),
      Label1(*this, "Label1", {3600, 3345, 450, 255}),
      Reloj_bateria(*this, "Reloj_batería", {9300, 930, 135, 975}),
      Reloj_deposito(*this, "Reloj_deposito", {8415, 945, 120, 960}),
      Escala_bat(*this, "Escala_bat", {8850, 825, 405, 1200}),
      Escala_fuel(*this, "Escala_fuel", {7950, 855, 405, 1200}),
      Image4(*this, "Image4", {8280, 2040, 390, 360}),
      Image5(*this, "Image5", {9180, 2040, 390, 360}),
      Pict_inclinacion(*this, "Pict_inclinacion", {2400, 3600, 1275, 450}),
      Img_pendiente(*this, "Img_pendiente", Rect{0, 0, 375, 345}),
      L_inclinacion(*this, "L_inclinacion", {420, 90, 840, 270}),
      Cambio_indicador(*this, "Cambio_indicador", Rect{8490, 2235, 1770, 1860}),
      Label17(*this, "Label17", {555, 585, 945, 480}),
      Label22(*this, "Label22", {7185, 3675, 960, 345}),
      Label14(*this, "Label14", {5130, 3720, 330, 255}),
      Label_distancia(*this, "Label_distancia", {4080, 3720, 1020, 255}),
      Label_V_media(*this, "Label_V_media", {5520, 3720, 1560, 255}),
      Image12(*this, "Image12", {1815, 705, 795, 420}),
      EV(*this, "EV", {1815, 705, 795, 420}),
      Ev_Image(*this, "Ev_Image", {9750, 750, 885, 735}),
      AC_auto(*this, "AC_auto", {2700, 705, 600, 420}),
      Plug_in(*this, "Plug_in", {9750, 1560, 885, 420}),
      Sin_bateria(*this, "Sin_bateria", Shape::Form::Rectangle, {9240, 870, 255, 1095}),
      Sin_combustible(*this, "Sin_combustible", Shape::Form::Rectangle, {8355, 885, 240, 1080}),
      Fuel_inicio(*this, "Fuel_inicio", Kind::VSlider, 0, 100, {8550, 900, 270, 1080}),
      Bateria_inicio(*this, "Bateria_inicio", Kind::VSlider, 0, 100, {9465, 915, 210, 1020}),
      Shape4(*this, "Shape4", Shape::Form::RoundedRectangle, {300, 4245, 3405, 1560}),
      Shape5(*this, "Shape5", Shape::Form::RoundedRectangle, {3765, 4245, 3405, 1560}),
      Shape6(*this, "Shape6", Shape::Form::RoundedRectangle, {7230, 4245, 3405, 1560}),
      Label7(*this, "Label7", {510, 4380, 1050, 270}),
      Label8(*this, "Label8", {3960, 4380, 1530, 270}),
      Label9(*this, "Label9", {7485, 4380, 1050, 270}),
      Programar_ensayo(*this, "Programar_ensayo", {585, 4800, 2355, 405}),
      Cancelar_ensayo(*this, "Cancelar_ensayo", {570, 4800, 2370, 405}),
      Ver_datos_ensayo(*this, "Ver_datos_ensayo", {570, 5250, 2970, 405}),
      Grabar_pausa_datos(*this, "Grabar_pausa_datos", {2940, 4800, 585, 405}),
      Label2(*this, "Label2", {1950, 4365, 1560, 285}),
      Label3(*this, "Label3", {1965, 4380, 1560, 270}),
      Label10(*this, "Label10", {1560, 4380, 2025, 405}),
      Command3(*this, "Command3", {3990, 4800, 2985, 405}),
      Pausa(*this, "Pausa", {3990, 5250, 2985, 400}),
      Command4(*this, "Command4", {7425, 4800, 2985, 400}),
      Command5(*this, "Command5", {7425, 5235, 1440, 405}),
      Command6(*this, "Command6", {8955, 5250, 1450, 400}),
      Finalizar(*this, "Finalizar", {420, 6015, 1530, 400}),
      Command1(*this, "Command1", {2070, 6015, 1530, 400}),
      Ejercicios(*this, "Ejercicios", {3720, 6015, 1800, 400}) {
    close_box = false;
    caption = kProgramName;
    back = {234, 230, 225};

    // The dashboard is black; its labels draw light on it.
    cuadro.filled = true;
    cuadro.fill = {0, 0, 0};
    cuadro.border_width = 3;
    // The casts give the list a single element type; pointers to different kinds of control would
    // not compile in one braced list.
    for (Control* c : {static_cast<Control*>(&Line_Km), static_cast<Control*>(&Line_temperatura),
                       static_cast<Control*>(&Label5), static_cast<Control*>(&Shape1_0),
                       static_cast<Control*>(&Image3)})
        inside(*c, Picture_KM);
    for (Control* c : {static_cast<Control*>(&Line_KW), static_cast<Control*>(&Label6),
                       static_cast<Control*>(&Shape2), static_cast<Control*>(&Freno_hidraulico)})
        inside(*c, Picture_Kw_2);
    // The slope pictures lie on top of one another in one rectangle, so they start hidden and are
    // meant to be seen one at a time. The number in the key is the array index: element 2 draws
    // "slope2".
    for (size_t i = 0; i < Img_pendiente.size(); ++i) {
        inside(Img_pendiente[i], Pict_inclinacion);
        Img_pendiente[i].visible = false;
        Img_pendiente[i].artwork = "slope" + std::to_string(i);
    }
    inside(L_inclinacion, Pict_inclinacion);
    // Labels write in black by default, which would not show on this black picture.
    L_inclinacion.fore = {255, 255, 255};
    L_inclinacion.font.size = 9;
    L_inclinacion.visible = false;
    // Stacked in one place like the slopes, with the key again following the index.
    for (size_t i = 0; i < Cambio_indicador.size(); ++i) {
        Cambio_indicador[i].visible = false;
        Cambio_indicador[i].artwork = "gear" + std::to_string(i);
    }

    Picture_KM.artwork = "speedometer";
    // A Picture is not transparent and starts with the light default background, so those on the
    // dashboard are given a dark one here.
    Picture_KM.back = {0, 0, 0};
    Picture_Kw_2.artwork = "power_meter";
    Picture_Kw_2.back = {0, 0, 0};
    Picture_Kw.back = {64, 64, 64};
    Reloj_bateria.back = {0, 0, 0};
    Reloj_deposito.back = {0, 0, 0};
    Escala_bat.artwork = "battery_scale";
    Escala_fuel.artwork = "fuel_scale";
    Escala_bat.back = Escala_fuel.back = {0, 0, 0};
    Pict_inclinacion.back = {0, 0, 0};
    Image3.artwork = "hybrid_logo";
    Image4.artwork = "fuel_icon";
    Image5.artwork = "battery_icon";
    Image12.artwork = "ready";
    EV.artwork = "ev";
    Ev_Image.artwork = "ev_button";
    AC_auto.artwork = "ac";
    Plug_in.artwork = "plug";

    Label5.caption = "Km/h";
    Label14.caption = "km";
    Label_distancia.align = 1;
    Label6.caption = "Kw";
    Label1.caption = "Kw";
    for (Label* l : {&Label5, &Label6, &Label1, &Label14, &Label_distancia, &Label_V_media})
        l->fore = {192, 192, 192};
    Freno_hidraulico.filled = true;
    Freno_hidraulico.fill = Freno_hidraulico.border = {255, 0, 0};
    // This flag is separate from that of Picture_Kw_2, which contains it; showing the picture does
    // not change it.
    Freno_hidraulico.visible = false;
    Shape1_0.filled = Shape2.filled = true;
    Shape1_0.fill = Shape2.fill = {128, 128, 128};
    // Unfilled frames that stand 60 units outside their gauges on each side: Sin_bateria spans
    // 9240 to 9495 around Reloj_bateria, which spans 9300 to 9435.
    Sin_bateria.border = Sin_combustible.border = {255, 0, 0};
    Sin_bateria.border_width = Sin_combustible.border_width = 3;

    Label17.caption = "00:00";
    // Replaces the whole font: size 18 and bold, with italic and underline at their default of
    // false.
    Label17.font = {18, true};
    Label17.fore = {192, 192, 192};
    Label22.caption = "IG-OFF";
    Label22.font = {12, true};
    Label22.fore = {128, 255, 128};
    Label22.border = true;
    Label22.align = 2;

    // In IG-OFF only the level gauges, the sliders and the clock show on the
    // dashboard; the power-state machine shows the rest.
    for (Control* c : {static_cast<Control*>(&Picture_KM), static_cast<Control*>(&Picture_Kw_2),
                       static_cast<Control*>(&Picture_Kw), static_cast<Control*>(&Label1),
                       static_cast<Control*>(&Pict_inclinacion), static_cast<Control*>(&Label14),
                       static_cast<Control*>(&Label_distancia), static_cast<Control*>(&Label_V_media),
                       static_cast<Control*>(&Image12), static_cast<Control*>(&EV),
                       static_cast<Control*>(&Ev_Image), static_cast<Control*>(&AC_auto),
                       static_cast<Control*>(&Plug_in), static_cast<Control*>(&Sin_bateria),
                       static_cast<Control*>(&Sin_combustible)})
        c->visible = false;

    // The panels are 3405 wide with gaps of 60: 300 to 3705, 3765 to 7170 and 7230 to 10635.
    for (Shape* s : {&Shape4, &Shape5, &Shape6}) s->border_width = 2;
    for (Label* l : {&Label7, &Label8, &Label9}) l->font.bold = true;
    // The three overlap at the top right of the first panel, so two shown together would write
    // over each other.
    for (Label* l : {&Label2, &Label3, &Label10}) {
        l->fore = kTestGreen;
        l->font.italic = true;
        l->visible = false;
    }
    Label2.align = Label3.align = 2;
    for (Button* b : {&Programar_ensayo, &Cancelar_ensayo, &Ver_datos_ensayo, &Grabar_pausa_datos, &Command3,
                      &Pausa, &Command4, &Command5, &Command6, &Finalizar, &Command1, &Ejercicios})
        b->back = kButtonFace;
    // Must follow the loop above, which gives all twelve buttons the plain face and would wipe out
    // this colour.
    for (Button* b : {&Programar_ensayo, &Cancelar_ensayo, &Grabar_pausa_datos}) b->back = kRecordingFace;
    Programar_ensayo.enabled = false;
    Command3.enabled = false;
    // Cancelar_ensayo covers the place of Programar_ensayo, both ending at 2940 where
    // Grabar_pausa_datos begins. At the start Programar_ensayo is the one shown, though disabled.
    Cancelar_ensayo.visible = false;
    Ver_datos_ensayo.visible = false;
    Grabar_pausa_datos.visible = false;
    Pausa.visible = false;

    // This constructor does not touch visible, so showing the window remains a separate step.
    created = true;  // the main window is the program itself
}

}  // namespace velorin::ui
