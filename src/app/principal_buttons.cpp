#include "app/principal_buttons.h"

#include <array>
#include <cstdio>
#include <system_error>

#include "app/startup.h"
#include "app/trainer.h"

namespace velorin {

namespace {

// Help documents beside the program, one per language.
constexpr std::array<const char*, 5> kHelpDocuments{"Velorin-es.html", "Velorin-fr.html", "Velorin-eu.html",
                                                    "Velorin-en.html", "Velorin-pt.html"};

std::filesystem::path help_document(const Trainer& t) {
    std::error_code ec;
    auto chm = t.data_dir / "Velorin.chm";
    if (std::filesystem::exists(chm, ec)) return chm;
    const auto folder = t.data_dir / "help";
    auto own = folder / kHelpDocuments[static_cast<size_t>(t.s.language)];
    if (std::filesystem::exists(own, ec)) return own;
    return folder / kHelpDocuments[0];
}

}  // namespace

void Finalizar_Click(Trainer& t) { shut_down(t); }

// A missing help document fails silently, like any viewer that cannot open.
void Command1_Click(Trainer& t) { t.desktop.open_document(help_document(t).string()); }

void Command3_Click(Trainer& t) {
    if (t.s.vehicle_ready) show_window(t, t.programar_recorrido);
}

void Command4_Click(Trainer& t) { show_window(t, t.valores); }
void Command5_Click(Trainer& t) { show_window(t, t.sinoptico); }
void Command6_Click(Trainer& t) { show_window(t, t.graf_nomograma); }

void Ev_Image_Click(Trainer& t) {
    t.s.ev_mode = !t.s.ev_mode;
    t.principal.EV.visible = t.s.ev_mode;
}

void Cuenta_segundos_Timer(Trainer& t) {
    const LocalTime now = t.desktop.local_time();
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", now.hour % 100, now.minute % 100);
    t.principal.Label17.caption = clock;
    if (!t.s.route_running) t.s.elapsed_time_s = static_cast<float>(static_cast<double>(t.s.elapsed_time_s) + 1);
    if (t.s.shift_hold_s != 0) --t.s.shift_hold_s;
}

}  // namespace velorin
