#include "app/numeric_values_window.h"

#include "app/trainer.h"

namespace velorin {

namespace {

ui::SalidasAnalogicas& chooser_window(Trainer& t, int chooser) {
    return chooser == 1 ? t.salidas_analogicas_1 : t.salidas_analogicas_2;
}

}  // namespace

void Valores_Command1_Click(Trainer& t) { t.valores.visible = false; }

void Valores_Label9_Click(Trainer& t) { t.open_modal(t.salidas_analogicas_1); }
void Valores_Label10_Click(Trainer& t) { t.open_modal(t.salidas_analogicas_2); }

void Valores_HScroll1_Scroll(Trainer& t, int value) { t.s.slope = static_cast<float>(value / 100.0); }

// The choice takes effect at the next powertrain step, which drives the
// output and writes the caption on Valores.
void choose_analog_variable(Trainer& t, int chooser, int variable) {
    (chooser == 1 ? t.s.analog_out1_var : t.s.analog_out2_var) = static_cast<AnalogVariable>(variable);
    chooser_window(t, chooser).visible = false;
}

void close_analog_chooser(Trainer& t, int chooser) { chooser_window(t, chooser).visible = false; }

}  // namespace velorin
