/*
 * Carries out the requests of one scan on the panel and on the window models. Both lists are
 * applied from front to back, so when two entries touch the same line or control the later one
 * stands. Each entry has a kind that selects its helper, and that kind also decides which of its
 * other fields are read.
 */
#include "app/scan_outputs.h"

#include "app/lamps.h"
#include "app/power_state_display.h"
#include "app/trainer.h"
#include "present/powertrain_display.h"
#include "sim/panel_scan.h"

namespace velorin {

namespace {

void show_charger(Trainer& t, bool visible) {
    t.sinoptico.Cargador.visible = visible;
    t.sinoptico.Image14.visible = visible;
}

// Not symmetrical: plugging in reveals four controls, while unplugging hides only Plug_in and
// leaves the battery dial and its scale as they are.
void show_plug(Trainer& t, bool plugged) {
    if (!plugged) {
        t.principal.Plug_in.visible = false;
        return;
    }
    for (ui::Control* c : {static_cast<ui::Control*>(&t.principal.Image5),
                           static_cast<ui::Control*>(&t.principal.Reloj_bateria),
                           static_cast<ui::Control*>(&t.principal.Escala_bat),
                           static_cast<ui::Control*>(&t.principal.Plug_in)})
        c->visible = true;
}

void show_air_conditioning(Trainer& t, bool on) {
    t.sinoptico.Compresor.visible = on;
    t.sinoptico.Image6.visible = on;
    t.principal.AC_auto.visible = on;
}

// A lamp goes through set_lamp and not straight to its line. AnalogOff sets both outputs to 0 and
// reads neither line nor on.
void write_device(Trainer& t, const DeviceWrite& w) {
    switch (w.kind) {
        case DeviceWrite::Kind::Line: t.device.write_digital_line(w.line, w.on); break;
        case DeviceWrite::Kind::Lamp: set_lamp(t, w.line, w.on); break;
        case DeviceWrite::Kind::AnalogOff: t.device.write_analog_outputs(0, 0); break;
    }
}

void show_window_change(Trainer& t, const WindowChange& c) {
    using Kind = WindowChange::Kind;
    switch (c.kind) {
        case Kind::GearIndicator: show_gear_indicator(t.principal, c.gear); break;
        case Kind::Power: show_power_transition(t, c); break;
        case Kind::AirConditioning: show_air_conditioning(t, c.on); break;
        case Kind::Charger: show_charger(t, c.on); break;
        case Kind::PlugIn: show_plug(t, c.on); break;
        // This kind only hides the control; its on field is not read.
        case Kind::BatteryNotEmpty: t.principal.Sin_bateria.visible = false; break;
    }
}

}  // namespace

void show_scan_outputs(Trainer& t, const ScanOutputs& out) {
    for (const DeviceWrite& w : out.device) write_device(t, w);
    for (const WindowChange& c : out.windows) show_window_change(t, c);
}

}  // namespace velorin
