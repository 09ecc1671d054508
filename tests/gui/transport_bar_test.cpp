// The replay's transport bar: a strip along the bottom of the screen that
// shows the program's last message whole, for a while.

#include <gtest/gtest.h>

#include <QLabel>

#include "gui/transport_bar.h"
#include "gui/window_placement.h"

namespace velorin::gui {
namespace {

TEST(TransportBar, LiesAlongTheBottomOfTheScreen) {
    TransportBar bar(0, "/home/profesor/.local/share/velorin/sessions/2026-03-02_10-15-00-replay", 60000, 1);
    const QRect area(0, 0, 1366, 738);
    const QRect frame = bar.frame_at_bottom_of(area);
    EXPECT_EQ(frame.left(), 0);
    EXPECT_EQ(frame.width(), 1366);
    EXPECT_EQ(frame.bottom(), area.bottom());
    EXPECT_LT(frame.height(), 130) << "a strip, not a window";
    bar.resize(client_of(frame).size());
    EXPECT_GE(bar.height(), bar.heightForWidth(bar.width())) << "room for all it shows";
}

// A long message (a path of the replay's folder) wraps inside the room the
// bar keeps for it, so neither the text nor the bar is cut; it
// goes after 10 s of the replay at its speed.
TEST(TransportBar, AMessageShowsWholeForAWhile) {
    for (const int speed : {1, 8}) {
        SCOPED_TRACE(speed);
        TransportBar bar(0, "/tmp/replay", 600000, speed);
        bar.resize(client_of(bar.frame_at_bottom_of(QRect(0, 0, 800, 600))).size());
        const QSize size = bar.size();
        bar.show_message("Datos exportados en /home/profesor/.local/share/velorin/sessions/"
                         "2026-03-02_10-15-00-replay/resultados_del_ensayo_de_la_clase_de_hoy_grupo_B_segunda_parte.xlsx");
        auto* message = bar.findChild<QLabel*>("Mensaje");
        ASSERT_TRUE(message);
        EXPECT_TRUE(message->text().contains("resultados"));
        message->resize(bar.width() - 16, message->height());
        EXPECT_LE(message->heightForWidth(message->width()), message->minimumHeight()) << "the whole text has room";
        EXPECT_EQ(bar.size(), size);

        bar.show_position(9000LL * speed, false);
        EXPECT_FALSE(message->text().isEmpty()) << "still there";
        bar.show_position(10100LL * speed, false);
        EXPECT_TRUE(message->text().isEmpty()) << "gone";
    }
}

}  // namespace
}  // namespace velorin::gui
