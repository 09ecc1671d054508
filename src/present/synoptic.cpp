#include "present/synoptic.h"

#include "present/dashboard.h"
#include "present/number_caption.h"
#include "ui/graf_nomograma.h"

namespace velorin {

namespace {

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

// The engine only ever turns forwards: a turning engine steps forwards or
// shows its frame.
void animate_engine(RotorFrames& rotor, float rpm) {
    if (rpm > 0)
        rotor.move_to(next_frame(rotor.frame, 1));
    else
        rotor.show_frame(rpm != 0);
}

}  // namespace

void imagenes_dinamicas(const Snapshot& s, ui::GrafNomograma& nomogram, PendingDisplays& p) {
    const SimulationState& car = s.car;
    animate_machine(p.mg1_rotor, car.mg1_rpm);
    animate_machine(p.mg2_rotor, car.mg2_rpm);
    animate_engine(p.engine_rotor, car.engine_rpm);

    p.machine_speeds = {{car.engine_rpm, car.mg1_rpm, car.mg2_rpm}};

    set_general_caption(nomogram.Label5, static_cast<float>(car.hybrid_mode), s.separator);
    nomogram.Label5.visible = true;

    p.gradient_readout = {{car.slope, s.language}};
    Show_Pendiente(p, car.slope);
}

}  // namespace velorin
