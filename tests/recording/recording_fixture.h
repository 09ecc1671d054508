#pragma once
// A Trainer started up and Ready, with helpers to set up and record a test
// through the same events a user sends.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/power_states.h"
#include "app/startup.h"
#include "support/trainer_fixture.h"

namespace velorin::testing {

struct RecordingFixture : TrainerFixture {
    void SetUp() override { start(Regional{"Spanish", ','}); }

    void start(Regional regional) {
        make(std::move(regional));
        folder.write("NIVELES.txt", "4400,45,0\r\n");
        start_up(t());
        go_to_ready(t());
        desktop.requests.clear();
    }

    // Opens Ensayo, ticks the boxes, types the duration and confirms.
    void set_up(std::initializer_list<const char*> boxes, const std::string& duration) {
        ASSERT_EQ(t().click("Principal.Programar_ensayo"), EventResult::Handled);
        ASSERT_TRUE(t().ensayo.visible);
        for (const char* box : boxes) ASSERT_EQ(t().set_check(std::string("Ensayo.") + box, true), EventResult::Handled);
        ASSERT_EQ(t().set_text("Ensayo.Duracion_muestreo", duration), EventResult::Handled);
        ASSERT_EQ(t().click("Ensayo.Command1"), EventResult::Handled);
    }

    void record() { ASSERT_EQ(t().click("Principal.Grabar_pausa_datos"), EventResult::Handled); }
    // Sampling ticks as the timer gives them (none while it is off).
    void ticks(int count) {
        for (int i = 0; i < count; ++i) t().tick(t().principal.Muestreo_datos);
    }

    ui::Grid& table() { return t().grafico.MSFlexGrid1; }
    ui::Canvas& graph() { return t().grafico.Pict1.canvas; }
    bool sampling() { return t().principal.Muestreo_datos.enabled(); }

    std::vector<ScriptedDesktop::Request> messages() const {
        std::vector<ScriptedDesktop::Request> out;
        for (const auto& r : desktop.requests)
            if (r.kind == "message") out.push_back(r);
        return out;
    }

    // The lines drawn since `first` (index into the display list).
    std::vector<ui::Primitive> lines_from(size_t first) {
        std::vector<ui::Primitive> out;
        const auto& items = graph().items();
        for (size_t i = first; i < items.size(); ++i)
            if (items[i].type == ui::Primitive::Type::Line) out.push_back(items[i]);
        return out;
    }
};

}  // namespace velorin::testing
