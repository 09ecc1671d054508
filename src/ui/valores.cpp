/*
 * Builds a window of sixteen caption and value rows, with two bold labels, a scroll bar between
 * two more labels, and a button below them. Two helpers compute the row rectangles from a row
 * number, while everything under the rows has fixed coordinates. The constructor body then styles
 * the controls in passes, from general to specific, so a later pass overrides the colours of an
 * earlier one.
 */
#include "ui/valores.h"

namespace velorin::ui {

namespace {
// Row pitch: boxes are 285 high, so 45 stays free between rows.
constexpr int kRow = 330;
// Row 15 starts at 150 + 15 * 330 = 5100 and ends at 5385, just above Label9 at 5500. A row 16
// would end at 5715 and overlap it, so another row means moving the fixed controls down.
constexpr int kTop = 150;
// Captions end at 3120, 120 short of the value column.
Rect caption_at(int row) { return {120, kTop + row * kRow, 3000, 285}; }
Rect value_at(int row) { return {3240, kTop + row * kRow, 1800, 285}; }
}  // namespace

// Members are initialised in the header's declaration order, whatever the order here, so keep both
// lists alike. A caption and its value must be given the same row number to stay side by side.
Valores::Valores()
    : WindowModel("Valores", 5300, 8000),
      Label18(*this, "Label18", caption_at(0)), Text2(*this, "Text2", value_at(0)),
      Label19(*this, "Label19", caption_at(1)), Text3(*this, "Text3", value_at(1)),
      Label20(*this, "Label20", caption_at(2)), Text4(*this, "Text4", value_at(2)),
      Label21(*this, "Label21", caption_at(3)), Text5(*this, "Text5", value_at(3)),
      Label23(*this, "Label23", caption_at(4)), Text6(*this, "Text6", value_at(4)),
      Label1(*this, "Label1", caption_at(5)), Text1(*this, "Text1", value_at(5)),
      Label2(*this, "Label2", caption_at(6)), Text7(*this, "Text7", value_at(6)),
      Label3(*this, "Label3", caption_at(7)), Text8(*this, "Text8", value_at(7)),
      Label5(*this, "Label5", caption_at(8)), Text9(*this, "Text9", value_at(8)),
      Label6(*this, "Label6", caption_at(9)), Text10(*this, "Text10", value_at(9)),
      Label7(*this, "Label7", caption_at(10)), CV(*this, "CV", value_at(10)),
      Label13(*this, "Label13", caption_at(11)), par_motor_MG1(*this, "par_motor_MG1", value_at(11)),
      Label11(*this, "Label11", caption_at(12)), par_motor_MG2(*this, "par_motor_MG2", value_at(12)),
      Label12(*this, "Label12", caption_at(13)), par_motor_Motor(*this, "par_motor_Motor", value_at(13)),
      Label14(*this, "Label14", caption_at(14)), cosumo_100Km(*this, "cosumo_100Km", value_at(14)),
      Label16(*this, "Label16", caption_at(15)), watt_frenos(*this, "watt_frenos", value_at(15)),
      Label9(*this, "Label9", {120, 5500, 5000, 285}),
      Label10(*this, "Label10", {120, 5850, 5000, 285}),
      Label8(*this, "Label8", {120, 6300, 5000, 255}),
      HScroll1(*this, "HScroll1", Kind::HScrollBar, 10, -10, {120, 6570, 5000, 255}),
      Label4(*this, "Label4", {120, 6900, 5000, 285}),
      Command1(*this, "Command1", {3600, 7350, 1500, 405}) {
    back = {0, 0, 64};
    // Must run before the loops below: the values held in labels, such as CV, and Label9 and
    // Label10 turn white here and get their own colours afterwards.
    for (Control* c : controls()) {
        if (c->kind == Kind::Label) c->fore = {255, 255, 255};
    }
    for (Control* caption_label : {static_cast<Control*>(&Label18), static_cast<Control*>(&Label19),
                                   static_cast<Control*>(&Label20), static_cast<Control*>(&Label21),
                                   static_cast<Control*>(&Label23), static_cast<Control*>(&Label1),
                                   static_cast<Control*>(&Label2), static_cast<Control*>(&Label3),
                                   static_cast<Control*>(&Label5), static_cast<Control*>(&Label6),
                                   static_cast<Control*>(&Label7), static_cast<Control*>(&Label13),
                                   static_cast<Control*>(&Label11), static_cast<Control*>(&Label12),
                                   static_cast<Control*>(&Label14), static_cast<Control*>(&Label16)})
        caption_label->align = 1;
    // The casts give the list one element type, since it mixes text boxes with labels; read_only
    // is therefore set only after checking the kind.
    for (Control* value : {static_cast<Control*>(&Text2), static_cast<Control*>(&Text3),
                           static_cast<Control*>(&Text4), static_cast<Control*>(&Text5),
                           static_cast<Control*>(&Text6), static_cast<Control*>(&Text1),
                           static_cast<Control*>(&Text7), static_cast<Control*>(&Text8),
                           static_cast<Control*>(&Text9), static_cast<Control*>(&Text10),
                           static_cast<Control*>(&CV), static_cast<Control*>(&par_motor_MG1),
                           static_cast<Control*>(&par_motor_MG2), static_cast<Control*>(&par_motor_Motor),
                           static_cast<Control*>(&cosumo_100Km), static_cast<Control*>(&watt_frenos)}) {
        // Figures the program writes: read, never typed into.
        if (value->kind == Kind::TextBox) static_cast<TextBox*>(value)->read_only = true;
        value->fore = {255, 255, 0};
        value->back = {0, 0, 0};
        value->transparent = false;
    }
    Label16.caption = "Watios frenos";
    // Hides the caption and value together; row 15 keeps its space, so nothing moves when they are
    // shown.
    Label16.visible = watt_frenos.visible = false;
    for (Label* l : {&Label9, &Label10}) {
        l->font.bold = true;
        l->fore = {128, 160, 255};
    }
}

}  // namespace velorin::ui
