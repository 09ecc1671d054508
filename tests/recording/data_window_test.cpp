/*
 * Checks the data window of a recorded test: the readout under the graph, moved by mouse or arrow
 * keys, the switch between graph and table, and printing. Tests arm a test with set_up, take
 * samples with record and ticks, and open the window from the main one. The graph runs from x 200
 * over a width of 5000, shared equally by the planned samples, and positions outside it are held
 * to the first or last sample. test_readout gives the same text without the mouse event.
 */
#include <gtest/gtest.h>

#include "app/event_table.h"
#include "recording/recording_fixture.h"
#include "recording/data_window.h"

namespace velorin {
namespace {

using DataWindow = testing::RecordingFixture;

TEST_F(DataWindow, TheReadoutNamesTheSampleAtTheRightEndOfTheSegmentUnderThePointer) {
    set_up({"Velocidad"}, "1");
    record();
    t().s.speed_kmh = 30;
    ticks(1);
    t().s.speed_kmh = 50;
    ticks(1);
    t().click("Principal.Ver_datos_ensayo");
    struct Case {
        double x;
        const char* readout;
    };
    // Two samples are 2500 wide each. At 2700, 2 * 2500 / 5000 gives index 1, the second sample;
    // at 2699, 4998 / 5000 is cut to 0, the first. 100 and 5400 lie outside the graph and are held
    // to the ends.
    for (const Case& c : {Case{2700, "Nº2 Velocidad km/h=50  "}, Case{100, "Nº1 Velocidad km/h=30  "},
                          Case{5400, "Nº2 Velocidad km/h=50  "}, Case{2699, "Nº1 Velocidad km/h=30  "}}) {
        ASSERT_EQ(t().mouse_down("grafico.Pict1", c.x, 1000), EventResult::Handled);
        EXPECT_EQ(t().grafico.Label1.caption, c.readout) << c.x;
    }
}

TEST_F(DataWindow, TheArrowKeysMoveTheReadoutASampleWithinTheTest) {
    set_up({"Velocidad"}, "1,5");  // 3 samples
    record();
    for (float speed : {30.0F, 40.0F, 50.0F}) {
        t().s.speed_kmh = speed;
        ticks(1);
    }
    t().click("Principal.Ver_datos_ensayo");
    struct Case {
        int code;
        const char* readout;
    };
    // From no readout the first key shows the first sample; the ends hold.
    for (const Case& c : {Case{kKeyRight, "Nº1 Velocidad km/h=30  "}, Case{kKeyRight, "Nº2 Velocidad km/h=40  "},
                          Case{kKeyRight, "Nº3 Velocidad km/h=50  "}, Case{kKeyRight, "Nº3 Velocidad km/h=50  "},
                          Case{kKeyLeft, "Nº2 Velocidad km/h=40  "}, Case{'a', "Nº2 Velocidad km/h=40  "}}) {
        // Another key, such as 'a', is also reported as handled but leaves the readout where it
        // was.
        ASSERT_EQ(t().key("grafico.Pict1", c.code), EventResult::Handled);
        EXPECT_EQ(t().grafico.Label1.caption, c.readout) << c.code;
    }
    // A press on the graph sets the sample the keys go on from.
    t().mouse_down("grafico.Pict1", 100, 1000);
    // The press at x 100 is left of the graph and selects sample 1, so one step to the right shows
    // sample 2, not the one after the last key.
    t().key("grafico.Pict1", kKeyRight);
    EXPECT_EQ(t().grafico.Label1.caption, "Nº2 Velocidad km/h=40  ");
}

TEST_F(DataWindow, TheSampleIndexIsRoundedBeforeItIsDivided) {
    // With no variable ticked the readout is the sample number alone, so the check sees nothing
    // but the index. The two huge positions show that the index stays within 0 to 2.
    set_up({}, "1,5");  // N = 3
    struct Case {
        double x;
        long k;
    };
    // 3 * (1866.5 - 200) = 4999.5 rounds to 5000: k = 1; 1866.4 gives 0.
    for (const Case& c : {Case{1866.5, 1}, Case{1866.4, 0}, Case{200 + 10000.0 / 3, 2}, Case{-1e9, 0}, Case{1e9, 2}})
        EXPECT_EQ(test_readout(t(), c.x), "Nº" + std::to_string(c.k + 1) + " ") << c.x;
}

TEST_F(DataWindow, TheReadoutListsOnlyTheFirstElevenColumns) {
    // Twelve variables are ticked, one more than the readout lists; the speed, the last of them,
    // is left out.
    set_up({"Carga_bateria", "Corriente_batería", "Voltaje_batería", "RPM_MG1", "RPM_MG2", "RPM_Motor", "Nwm_MG1",
            "Nwm_MG2", "Nwm_Motor", "PEDAL_ACELERADOR", "PEDAL_FRENO", "Velocidad"},
           "1");
    const std::string line = test_readout(t(), 3000);
    EXPECT_EQ(line,
              "Nº2 % Batería=  I bateria=  V bateria=  RPM MG1=  RPM MG2=  RPM Motor=  Nwm MG1=  Nwm MG2=  "
              "Nw-m Motor=  % acelerador=  % freno=  ")
        << "before the first sample the headers show with empty values";
}

TEST_F(DataWindow, ATableWithoutSampleRowsReadsNothingThatDoesNotExist) {
    // A count of zero on the table of the start: 2 rows, no header row.
    set_up({"Velocidad"}, "0");
    t().click("Principal.Ver_datos_ensayo");
    for (double x : {100.0, 2700.0, 5400.0}) {
        ASSERT_EQ(t().mouse_down("grafico.Pict1", x, 1000), EventResult::Handled);
        // Without a header row there are no names to list, and all three positions are held to the
        // first sample.
        EXPECT_EQ(t().grafico.Label1.caption, "Nº1 ");
    }
    // A negative count, after a test whose cleared table keeps its rows.
    t().click("Principal.Cancelar_ensayo");
    set_up({"Velocidad"}, "1");
    t().click("Principal.Cancelar_ensayo");
    set_up({"Velocidad"}, "-3");
    EXPECT_EQ(test_readout(t(), 2700), "Nº1 ");
}

TEST_F(DataWindow, TheViewButtonSwitchesBetweenGraphAndTable) {
    set_up({"Velocidad"}, "1");
    t().click("Principal.Ver_datos_ensayo");
    ui::Grafico& g = t().grafico;
    t().click("grafico.Command3");
    EXPECT_FALSE(g.Pict1.visible);
    EXPECT_TRUE(g.MSFlexGrid1.visible);
    EXPECT_EQ(g.Command3.caption, "Ver gráfica");
    // A press on a cell of the table selects it; the fixed header row does not.
    EXPECT_EQ(t().mouse_down("grafico.MSFlexGrid1", 7, 3), EventResult::Handled);
    EXPECT_EQ(g.MSFlexGrid1.row, 7);
    EXPECT_EQ(g.MSFlexGrid1.col, 3);
    t().mouse_down("grafico.MSFlexGrid1", 0, 2);
    // The press on row 0 is ignored, so the selection made before is kept.
    EXPECT_EQ(g.MSFlexGrid1.row, 7);
    t().click("grafico.Command3");
    EXPECT_TRUE(g.Pict1.visible);
    EXPECT_FALSE(g.MSFlexGrid1.visible);
    EXPECT_EQ(g.Command3.caption, "Ver datos numéricos");
}

TEST_F(DataWindow, PrintingHandsTheWholeGraphToTheDesktopWhicheverViewIsShown) {
    set_up({"Velocidad"}, "1");
    record();
    ticks(1);
    t().click("Principal.Ver_datos_ensayo");
    // Switches to the table first, so that the print request below is made while the graph is
    // hidden.
    t().click("grafico.Command3");
    ASSERT_EQ(t().click("grafico.Command4"), EventResult::Handled);
    ASSERT_EQ(desktop.requests.size(), 1u);
    EXPECT_EQ(desktop.requests[0].kind, "print");
    EXPECT_EQ(desktop.requests[0].fields, std::vector<std::string>{"grafico"});
}

TEST_F(DataWindow, TheTestTableExistsBeforeTheFirstTest) {
    // No test has been set up here, so this is the table as the trainer builds it. Its two rows
    // are too few for a header row, the case that a test with a count of zero runs into.
    const ui::Grid& g = table();
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.cols, 16);
    EXPECT_EQ(g.fixed_cols, 0);
    EXPECT_TRUE(g.resizable_columns);
    EXPECT_EQ(g.col_widths[0], 3100);
    EXPECT_EQ(g.col_widths[15], 950);
}

}  // namespace
}  // namespace velorin
