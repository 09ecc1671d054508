/*
 * Records short tests tick by tick and checks what each sample leaves in the table, on the graph
 * and on the windows. The tests put values in the simulation state, arm a test with set_up, switch
 * the timer on with record and take samples with ticks. Samples fill the table from row 6, and the
 * new curve segments are the lines added to the canvas after a remembered index. That index has to
 * be read after set_up, which draws the axes and scales itself. A second call to record pauses the
 * sampling, and ticks then do nothing.
 */
#include <gtest/gtest.h>

#include "recording/recording_fixture.h"
#include "recording/sampling.h"

namespace velorin {
namespace {

using Sampling = testing::RecordingFixture;

// One second at a sample every half second gives 2 samples, so each covers 2500 of the graph's
// 5000 units: 200 to 2700, then 2700 to 5200.
TEST_F(Sampling, ATwoSampleTestFillsTwoRowsDrawsTwoSegmentsAndEnds) {
    set_up({"Velocidad", "Carga_bateria"}, "1");
    t().s.speed_kmh = 40;
    t().s.battery_percent = 80;
    record();
    const size_t before = graph().items().size();
    ticks(1);
    t().s.speed_kmh = 60;
    ticks(1);

    EXPECT_EQ(table().cell(6, 0), "1");
    EXPECT_EQ(table().cell(7, 0), "2");
    // The battery takes column 1 although the speed was ticked first: the columns follow the
    // program's list.
    EXPECT_EQ(table().cell(6, 1), "80,00");
    EXPECT_EQ(table().cell(6, 2), "40");
    EXPECT_EQ(table().cell(7, 2), "60");
    const auto lines = lines_from(before);
    ASSERT_EQ(lines.size(), 4u);
    // Per tick the battery first, then the speed, in the list order.
    EXPECT_EQ(lines[0].colour, (ui::Rgb{0, 0, 0}));
    EXPECT_EQ(lines[1].colour, (ui::Rgb{0, 0, 128}));
    EXPECT_DOUBLE_EQ(lines[1].x1, 200);
    EXPECT_DOUBLE_EQ(lines[1].x2, 2700);
    EXPECT_DOUBLE_EQ(lines[1].y1, lines[1].y2) << "every curve starts flat";
    // The speed scale has 170 units for 20 km/h above a base of 100, so 40 km/h lies at 440 and 60
    // km/h at 610.
    EXPECT_DOUBLE_EQ(lines[1].y2, 100 + 170 * 2.0);
    // The second speed segment must begin where the first one ended, in both x and y.
    EXPECT_DOUBLE_EQ(lines[3].x1, 2700);
    EXPECT_DOUBLE_EQ(lines[3].x2, 5200);
    EXPECT_DOUBLE_EQ(lines[3].y1, 100 + 170 * 2.0);
    EXPECT_DOUBLE_EQ(lines[3].y2, 100 + 170 * 3.0);

    // Finished.
    EXPECT_FALSE(sampling());
    EXPECT_EQ(t().test_samples_left, 0);
    EXPECT_EQ(t().test_sample_index, 2);
    ui::Principal& p = t().principal;
    EXPECT_FALSE(p.Label3.visible);
    EXPECT_TRUE(p.Label2.visible);
    EXPECT_FALSE(p.Cancelar_ensayo.visible);
    EXPECT_TRUE(p.Programar_ensayo.visible);
    EXPECT_TRUE(p.Ver_datos_ensayo.visible);
    EXPECT_FALSE(t().grafico.Label3.visible);
    EXPECT_TRUE(t().grafico.Label2.visible);
    for (ui::Button* b : {&p.Grabar_pausa_datos, &t().programar_recorrido.Grabar_pausa_datos, &t().grafico.Grabar_pausa_datos})
        EXPECT_FALSE(b->visible);
}

// One variable ticked, one sample: its cell and where its (flat) first
// segment lies.
TEST_F(Sampling, CellsAndCurvesFollowEachVariablesFormatScaleAndLimits) {
    // The state function sets the input just before the test is armed; y is the expected height of
    // the single segment.
    struct Case {
        const char* box;
        void (*state)(SimulationState&);
        const char* cell;
        double y;
    };
    // Scales with negative values have their zero at 950. A current of 250 A would reach 950 + 170
    // * 250 / 40 = 2012.5 and is held at the top, 1800. Not all curves are held: RPM_MG2 at -12000
    // goes down to -70, and Nwm_Motor at 200 goes up to about 2083. In reverse, Nwm_MG2 changes
    // sign, and -200 is drawn as 200 without the limit that applies in D. Halves in the cells
    // round away from zero, while the curve uses the unrounded value.
    const Case cases[] = {
        {"Corriente_batería", [](SimulationState& s) { s.battery_current_a = 250; }, "250,0", 1800},
        {"Corriente_batería", [](SimulationState& s) { s.battery_current_a = -80; }, "-80,0", 950 - 170 * 2.0},
        {"Voltaje_batería", [](SimulationState& s) { s.battery_voltage_v = 300; }, "300,0", 1800},
        {"RPM_MG1", [](SimulationState& s) { s.mg1_rpm = -12000; }, "-12000", 100},
        {"RPM_MG2", [](SimulationState& s) { s.mg2_rpm = -12000; }, "-12000", 950 - 170 * 6.0},
        {"RPM_Motor", [](SimulationState& s) { s.engine_rpm = 2000.4f; }, "2000", 950 + 170 * 2000.4f / 2000.0},
        {"Nwm_MG1", [](SimulationState& s) { s.mg1_torque = 200; }, "200", 1800},
        {"Nwm_MG2", [](SimulationState& s) { s.gear = Gear::R, s.mg2_torque = 60; }, "-60", 950 - 340},
        {"Nwm_MG2", [](SimulationState& s) { s.gear = Gear::R, s.mg2_torque = -200; }, "200", 950 + 170 * 200 / 30.0},
        {"Nwm_MG2", [](SimulationState& s) { s.gear = Gear::D, s.mg2_torque = 200; }, "200", 1800},
        {"Nwm_Motor", [](SimulationState& s) { s.engine_torque = 12.5f; }, "13", 950 + 170 * 12.5 / 30},
        {"Nwm_Motor", [](SimulationState& s) { s.engine_torque = -12.5f; }, "-13", 950 - 170 * 12.5 / 30},
        {"Nwm_Motor", [](SimulationState& s) { s.engine_torque = 200; }, "200", 950 + 170 * 200 / 30.0},
        {"Carga_bateria", [](SimulationState& s) { s.battery_percent = -0.001f; }, "0,00", 100 + 170 * -0.001f / 10.0},
        {"PEDAL_ACELERADOR", [](SimulationState& s) { s.accel_pedal = 90; }, "50,0", 950},
        {"PEDAL_FRENO", [](SimulationState& s) { s.brake_pedal = 180; }, "100,0", 1800},
        {"Velocidad", [](SimulationState& s) { s.speed_kmh = 99.5f; }, "100", 100 + 170 * 99.5 / 20},
        {"Desnivel_terreno", [](SimulationState& s) { s.slope = -0.05f; }, "-5,00", 950 - 170 * 0.05f * 50.0},
        {"Recorrido", [](SimulationState& s) { s.distance_m = 1234.5f; }, "1,23", 100 + 170 * 1234.5f / 1000.0},
    };
    for (const Case& c : cases) {
        // Starting again gives each case an empty table and a first segment; otherwise the line
        // would begin at the previous case's point.
        start(Regional{"Spanish", ','});
        c.state(t().s);
        set_up({c.box}, "5");
        record();
        const size_t before = graph().items().size();
        ticks(1);
        EXPECT_EQ(table().cell(6, 1), c.cell) << c.box;
        const auto lines = lines_from(before);
        ASSERT_EQ(lines.size(), 1u) << c.box;
        // The program's values pass through single precision, so the heights are compared with a
        // small tolerance.
        EXPECT_NEAR(lines[0].y1, c.y, 1e-3) << c.box << " " << c.cell;
        EXPECT_NEAR(lines[0].y2, c.y, 1e-3) << c.box << " " << c.cell;
        EXPECT_EQ(lines[0].width, 1);
        EXPECT_FALSE(lines[0].dotted);
    }
}

TEST_F(Sampling, TheGearColumnHoldsTheLetterAndDrawsNothing) {
    t().s.gear = Gear::D;
    set_up({"Posicion_cambio", "Velocidad"}, "5");
    record();
    const size_t before = graph().items().size();
    ticks(2);
    EXPECT_EQ(table().cell(5, 2), "Cambio") << "the speed comes first in the list";
    EXPECT_EQ(table().cell(6, 2), "D");
    EXPECT_EQ(table().cell(7, 2), "D");
    EXPECT_EQ(lines_from(before).size(), 2u) << "only the speed";
}

// The sample number does not depend on the boxes: three ticks write 1, 2 and 3 in rows 6 to 8,
// with the other 15 columns empty.
TEST_F(Sampling, WithNoBoxTickedATickWritesOnlyTheSampleNumber) {
    set_up({}, "5");
    record();
    const size_t before = graph().items().size();
    ticks(3);
    for (int row = 6; row <= 8; ++row) {
        EXPECT_EQ(table().cell(row, 0), std::to_string(row - 5));
        for (int col = 1; col < 16; ++col) EXPECT_EQ(table().cell(row, col), "");
    }
    EXPECT_EQ(graph().items().size(), before);
}

TEST_F(Sampling, TheGradientSampleRefreshesTheSlopeIndicator) {
    set_up({"Desnivel_terreno"}, "5");
    record();
    // The second slope has the other sign, so a caption left over from the first tick would fail.
    for (float slope : {0.05f, -0.03f}) {
        t().s.slope = slope;
        ticks(1);
        look();
        EXPECT_EQ(t().principal.L_inclinacion.caption, slope > 0 ? "5,0%" : "-3,0%");
    }
}

// Five seconds are 10 samples of 500 units. The first ends at x = 700 and y = 270; the three ticks
// during the pause must not move that point, so the next segment runs from there to y = 780.
TEST_F(Sampling, ACurvePausedWithTheRecordingButtonGoesOnFromItsLastPoint) {
    set_up({"Velocidad"}, "5");
    t().s.speed_kmh = 20;
    record();
    ticks(1);
    record();  // OFF
    t().s.speed_kmh = 80;
    ticks(3);  // the timer is off: nothing
    EXPECT_EQ(table().cell(7, 0), "");
    record();  // ON
    const size_t before = graph().items().size();
    ticks(1);
    const auto lines = lines_from(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].x1, 200 + 500);
    EXPECT_DOUBLE_EQ(lines[0].y1, 100 + 170 * 1.0);
    EXPECT_DOUBLE_EQ(lines[0].y2, 100 + 170 * 4.0);
    EXPECT_EQ(table().cell(7, 1), "80");
}

TEST_F(Sampling, ATickAfterTheLastSampleStopsTheTimerAndWritesNothing) {
    set_up({"Velocidad"}, "1");
    record();
    ticks(2);
    // A copy taken at the end of the test, to compare with the table after the extra tick.
    const std::vector<std::string> cells = table().cells();
    t().principal.Muestreo_datos.start();  // nothing in the program does this
    ticks(1);
    EXPECT_FALSE(sampling());
    EXPECT_EQ(table().cells(), cells);
    // Two samples plus the 6 rows above them: no row was added.
    EXPECT_EQ(table().rows, 8);
}

}  // namespace
}  // namespace velorin
