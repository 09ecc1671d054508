#include "present/synoptic.h"

#include "app/trainer.h"
#include "present/dashboard.h"

namespace velorin {

namespace {

constexpr int kEngineLampLine = 10;

// Frames run 1..8 round and round. A frame that leaves that range wraps to
// the other end, and so does the 0 every machine starts at: a first backward
// step lands on 8.
int next_frame(int frame, int direction) {
    frame += direction;
    if (frame > 8) return 1;
    if (frame < 1) return 8;
    return frame;
}

// A turning motor-generator steps one frame per call in its direction of
// rotation; a stopped one shows none and keeps its frame, so it resumes
// from where it stopped.
void animate_machine(RotorFrames& rotor, float rpm) {
    if (rpm != 0)
        rotor.move_to(next_frame(rotor.frame, rpm > 0 ? 1 : -1));
    else
        rotor.show_frame(false);
}

// The engine only ever turns forwards; its lamp is written on changes only,
// remembered in its flag since the panel's lines are never read back.
void animate_engine(Trainer& t) {
    SimulationState& s = t.s;
    RotorFrames& rotor = t.pending_displays.engine_rotor;
    bool& lamp_lit = s.lamp_state_a[0];
    if (s.engine_rpm != 0) {
        if (!lamp_lit) {
            t.device.write_digital_line(kEngineLampLine, true);
            lamp_lit = true;
        }
        if (s.engine_rpm > 0)
            rotor.move_to(next_frame(rotor.frame, 1));
        else
            rotor.show_frame(true);
    } else {
        if (lamp_lit) {
            t.device.write_digital_line(kEngineLampLine, false);
            lamp_lit = false;
        }
        rotor.show_frame(false);
    }
}

void write_gradient_readout(Trainer& t) {
    create_window(t, t.valores);
    t.pending_displays.gradient_readout = {{t.s.slope, t.language}};
}

}  // namespace

void imagenes_dinamicas(Trainer& t) {
    create_window(t, t.sinoptico);
    animate_machine(t.pending_displays.mg1_rotor, t.s.mg1_rpm);
    animate_machine(t.pending_displays.mg2_rotor, t.s.mg2_rpm);
    animate_engine(t);

    t.pending_displays.machine_speeds = {{t.s.engine_rpm, t.s.mg1_rpm, t.s.mg2_rpm}};

    create_window(t, t.graf_nomograma);
    t.pending_displays.hybrid_mode.general(static_cast<float>(t.s.hybrid_mode));
    t.graf_nomograma.Label5.visible = true;

    write_gradient_readout(t);
    Show_Pendiente(t, t.s.slope);
}

}  // namespace velorin
