#include "present/synoptic.h"

#include "app/trainer.h"
#include "present/dashboard.h"

namespace velorin {

namespace {

constexpr int kEngineLampLine = 10;

template <size_t N>
void set_frame_visible(ui::ControlArray<ui::Image, N>& frames, float frame, bool on) {
    // Through int: the frame is small, and a float's conversion straight to
    // an unsigned index costs several instructions more.
    if (frame >= 0 && frame < static_cast<float>(N)) frames[static_cast<size_t>(static_cast<int>(frame))].visible = on;
}

// Frames run 1..8 round and round. A frame that leaves that range wraps to
// the other end, and so does the 0 every machine starts at: a first backward
// step lands on 8.
void step_frame(float& frame, int direction) {
    frame += static_cast<float>(direction);
    if (frame > 8) frame = 1;
    if (frame < 1) frame = 8;
}

// A turning motor-generator steps one frame per call in its direction of
// rotation; a stopped one shows none and keeps its frame, so it resumes
// from where it stopped.
template <size_t N>
void animate_machine(ui::ControlArray<ui::Image, N>& frames, float& frame, float rpm) {
    if (rpm != 0) {
        set_frame_visible(frames, frame, false);
        step_frame(frame, rpm > 0 ? 1 : -1);
    }
    set_frame_visible(frames, frame, rpm != 0);
}

// The engine only ever turns forwards; its lamp is written on changes only,
// remembered in its flag since the panel's lines are never read back.
void animate_engine(Trainer& t) {
    SimulationState& s = t.s;
    ui::ControlArray<ui::Image, 9>& frames = t.sinoptico.Image10;
    bool& lamp_lit = s.lamp_state_a[0];
    if (s.engine_rpm != 0) {
        if (!lamp_lit) {
            t.device.write_digital_line(kEngineLampLine, true);
            lamp_lit = true;
        }
        if (s.engine_rpm > 0) {
            set_frame_visible(frames, s.engine_anim_frame, false);
            step_frame(s.engine_anim_frame, 1);
        }
        set_frame_visible(frames, s.engine_anim_frame, true);
    } else {
        if (lamp_lit) {
            t.device.write_digital_line(kEngineLampLine, false);
            lamp_lit = false;
        }
        set_frame_visible(frames, s.engine_anim_frame, false);
    }
}

void write_gradient_readout(Trainer& t) {
    create_window(t, t.valores);
    t.pending_displays.gradient_readout = {{t.s.slope, t.s.language}};
}

}  // namespace

void imagenes_dinamicas(Trainer& t) {
    create_window(t, t.sinoptico);
    ui::Sinoptico& w = t.sinoptico;
    animate_machine(w.Image8, t.s.mg1_anim_frame, t.s.mg1_rpm);
    animate_machine(w.Image9, t.s.mg2_anim_frame, t.s.mg2_rpm);
    animate_engine(t);

    t.pending_displays.machine_speeds = {{t.s.engine_rpm, t.s.mg1_rpm, t.s.mg2_rpm}};

    create_window(t, t.graf_nomograma);
    t.pending_displays.hybrid_mode.general(static_cast<float>(t.s.hybrid_mode));
    t.graf_nomograma.Label5.visible = true;

    write_gradient_readout(t);
    Show_Pendiente(t, t.s.slope);
}

}  // namespace velorin
