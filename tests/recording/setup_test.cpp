/*
 * Checks how a test is programmed, from the typed duration to the table, graph and windows ready
 * for recording. The duration is read with the user's decimal separator and divided by half a
 * second, and the rounded count sets the table's rows and the width of a sample on the graph. A
 * duration that cannot be read or gives a count out of range leaves the earlier test as it was.
 * Confirming arms a test but does not start the timer. The graph is checked through its display
 * list, where a scale number is recognised by the point drawn just before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "recording/recording_fixture.h"
#include "recording/setup.h"
#include "texts/number_format.h"

namespace velorin {
namespace {

using testing::RecordingFixture;
using SetUp_ = RecordingFixture;

TEST(RegionalNumber, ReadsSignDigitsAndOneSeparatorOnly) {
    struct Case {
        const char* text;
        char separator;
        std::optional<double> value;
    };
    // An empty value means refused. Blanks are accepted before the number but not after it, a
    // number needs at least one digit, and thousands separators, exponents, hexadecimal and digits
    // of other scripts are refused.
    const Case cases[] = {
        {"30", ',', 30},       {"  7", ',', 7},         {"+3", ',', 3},          {"-2,5", ',', -2.5},
        {",5", ',', 0.5},      {"55,50", ',', 55.5},    {"1.25", '.', 1.25},     {"-.5", '.', -0.5},
        {"1.25", ',', {}},     {"1,25", '.', {}},       {"1e3", ',', {}},        {"1,2,3", ',', {}},
        {"5 ", ',', {}},       {"", ',', {}},           {",", ',', {}},          {"-", ',', {}},
        {"D", ',', {}},        {"1.000,5", ',', {}},    {"٣", ',', {}},          {"0x10", ',', {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_number(c.text, c.separator, NumberForm::Typed), c.value) << c.text;
}

// Exact halves go to the even count: 1,25 s is 2.5 samples and gives 2, while 1,75 s is 3.5 and
// gives 4. The longest duration here, 16380,74 s, gives 32761 samples and, with the 6 rows above
// them, 32767 rows, the largest signed 16-bit number.
TEST_F(SetUp_, TheSampleCountIsTheDurationOverTheHalfSecondRoundedHalfToEven) {
    struct Case {
        const char* duration;
        int samples;
    };
    for (const Case& c : {Case{"1", 2}, Case{"1,25", 2}, Case{"1,75", 4}, Case{"30", 60}, Case{"16380,74", 32761},
                          Case{" 2,25", 4}, Case{"+0,75", 2}}) {
        start(Regional{"Spanish", ','});
        set_up({"Velocidad"}, c.duration);
        EXPECT_FALSE(t().ensayo.visible) << c.duration;
        EXPECT_EQ(t().ensayo.tag, "1");
        EXPECT_EQ(t().test_samples_left, c.samples) << c.duration;
        EXPECT_EQ(table().rows, c.samples + 6) << c.duration;
        EXPECT_EQ(table().cols, 16);
        EXPECT_EQ(table().cell(2, 0), "Número de muestras del ensayo:" + std::to_string(c.samples));
        EXPECT_EQ(table().cell(3, 0), std::string("Duración del ensayo (seg)") + c.duration) << "as typed";
        // The graph is 5000 units wide whatever the count, so a sample's width is 5000 / N: 2500
        // for 2 samples, about 83.3 for 60.
        EXPECT_FLOAT_EQ(t().test_x_step, static_cast<float>(5000.0 / c.samples));
        EXPECT_EQ(t().principal.Muestreo_datos.interval_ms(), 500);
    }
}

// A test is programmed and cancelled first, so there is a filled table, a drawn graph and a count
// of 2 that a refusal could spoil.
TEST_F(SetUp_, ADurationThatGivesNoTestIsRefusedAndChangesNothing) {
    set_up({"Carga_bateria", "Velocidad"}, "1");
    ASSERT_EQ(t().click("Principal.Cancelar_ensayo"), EventResult::Handled);
    const std::vector<std::string> cells = table().cells();
    const size_t drawn = graph().items().size();

    // The first is just too long: 16380,75 s is 32761.5 samples, which rounds to 32762 and needs
    // 32768 rows. At the other end, -16384,5 s would be -32769 samples, below the smallest signed
    // 16-bit number.
    for (const char* duration : {"16380,75", "abc", "1.25", "1e3", "", "5 ", "-16384,5", "99999999999999999999"}) {
        desktop.requests.clear();
        ASSERT_EQ(t().click("Principal.Programar_ensayo"), EventResult::Handled);
        t().set_text("Ensayo.Duracion_muestreo", duration);
        // Read after the window opens and before confirming, so the comparison covers the refusal
        // alone.
        const std::string mark = t().ensayo.tag;
        t().click("Ensayo.Command1");
        ASSERT_EQ(messages().size(), 1u) << duration;
        EXPECT_EQ(messages()[0].fields[0], "Motor híbrido Velorin") << duration;
        EXPECT_NE(messages()[0].fields[1].find(duration), std::string::npos) << messages()[0].fields[1];
        EXPECT_TRUE(t().ensayo.visible) << duration << ": the window stays open";
        EXPECT_EQ(t().ensayo.tag, mark);
        EXPECT_EQ(table().cells(), cells);
        EXPECT_EQ(graph().items().size(), drawn);
        // Still the count from the first set-up, as cancelling that test did not reset it.
        EXPECT_EQ(t().test_samples_left, 2);
        EXPECT_FALSE(t().principal.Cancelar_ensayo.visible);
        // The window stayed open after the refusal; closing it lets the next duration start from
        // the button again.
        t().click("Ensayo.Command2");
    }
    // The largest negative count still fits: a test that can only be cancelled.
    t().click("Principal.Programar_ensayo");
    t().set_text("Ensayo.Duracion_muestreo", "-16384");
    t().click("Ensayo.Command1");
    EXPECT_FALSE(t().ensayo.visible);
    EXPECT_EQ(t().test_samples_left, -32768);
}

// 0,25 s is half a sample and rounds to the even count, 0. The set-up is accepted and clears the
// former test, but no recording button appears.
TEST_F(SetUp_, ACountOfZeroOrLessClearsTheTableButArmsNothing) {
    set_up({"Carga_bateria"}, "5");
    record();
    ticks(3);
    t().click("Principal.Cancelar_ensayo");
    const size_t drawn = graph().items().size();

    set_up({}, "0,25");
    EXPECT_EQ(t().test_samples_left, 0);
    // 16 rows are the 10 samples of the former 5 seconds plus the 6 above them.
    EXPECT_EQ(table().rows, 16) << "the former size stays";
    EXPECT_TRUE(std::all_of(table().cells().begin(), table().cells().end(), [](const std::string& c) { return c.empty(); }));
    EXPECT_EQ(graph().items().size(), drawn);
    EXPECT_FALSE(t().principal.Grabar_pausa_datos.visible);
    EXPECT_TRUE(t().principal.Cancelar_ensayo.visible);
    EXPECT_TRUE(t().principal.Ver_datos_ensayo.visible);
    EXPECT_FALSE(t().principal.Label10.visible);
}

// The numbers under the graph, in drawing order: each one printed right
// after its red point on the line y = 90.
std::vector<std::string> sample_labels(const ui::Canvas& c) {
    std::vector<std::string> labels;
    const auto& items = c.items();
    // Starts at 1 because each text is judged by the item before it.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].type == ui::Primitive::Type::Text && items[i - 1].type == ui::Primitive::Type::Point &&
            items[i - 1].y1 == 90 && items[i - 1].colour == ui::Rgb{255, 0, 0})
            labels.push_back(items[i].text);
    return labels;
}

// Includes last when the steps land on it: 44 and 2 give 0, 2 and so on up to 44. The step must be
// positive, or the loop would not end.
std::vector<std::string> counting(int last, int step) {
    std::vector<std::string> v;
    for (int i = 0; i <= last; i += step) v.push_back(std::to_string(i));
    return v;
}

// Up to 21 samples are numbered one by one; 40 samples go in steps of 2. With 45 samples the last
// number shown is 44, because 45 is not a multiple of the step.
TEST_F(SetUp_, TheSampleNumbersUnderTheGraphStepSoThatAboutTwentyShow) {
    struct Case {
        const char* duration;
        int last, step;
    };
    for (const Case& c : {Case{"1", 2, 1}, Case{"10", 20, 1}, Case{"10,5", 21, 1}, Case{"20", 40, 2}, Case{"22,5", 44, 2}}) {
        start(Regional{"Spanish", ','});
        set_up({}, c.duration);
        EXPECT_EQ(sample_labels(graph()), counting(c.last, c.step)) << c.duration;
    }
    // Their places: x = 170 + v * 5000 / N, under the dotted grid lines.
    const auto& items = graph().items();
    // Still the graph of the last case, with 45 samples. Asking for x above 170 skips the point of
    // number 0, so the first match belongs to number 2, at 170 + 2 * 5000 / 45, about 392.2.
    const auto point = std::find_if(items.begin(), items.end(), [](const ui::Primitive& p) {
        return p.type == ui::Primitive::Type::Point && p.y1 == 90 && p.x1 > 170;
    });
    ASSERT_NE(point, items.end());
    EXPECT_NEAR(point->x1, 170 + 2 * 5000.0 / 45, 1e-3);
}

TEST_F(SetUp_, TheGraphIsPreparedWithItsScaleAxesAndScales) {
    set_up({}, "1");
    const ui::Canvas& c = graph();
    EXPECT_EQ(c.scale(), (ui::Scale{0, 2000, 5500, 0}));
    EXPECT_EQ(c.line_width, 1);
    EXPECT_FALSE(c.dotted);
    std::vector<std::string> left, right;
    const auto& items = c.items();
    // The two scales are told apart by the x of the point before each number: 50 on the left, 5300
    // on the right. Both have 11 marks, so they share the same heights.
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].type != ui::Primitive::Type::Text || items[i - 1].type != ui::Primitive::Type::Point) continue;
        if (items[i - 1].x1 == 50) left.push_back(items[i].text);
        if (items[i - 1].x1 == 5300) right.push_back(items[i].text);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    EXPECT_EQ(right, (std::vector<std::string>{"-100", "-80", "-60", "-40", "-20", "0", "20", "40", "60", "80", "100"}));
    // Compares coordinates for exact equality, which works because the axes lie on whole numbers.
    auto has_line = [&](double x1, double y1, double x2, double y2, ui::Rgb colour, int width) {
        return std::any_of(items.begin(), items.end(), [&](const ui::Primitive& p) {
            return p.type == ui::Primitive::Type::Line && p.x1 == x1 && p.y1 == y1 && p.x2 == x2 && p.y2 == y2 &&
                   p.colour == colour && p.width == width && !p.dotted;
        });
    };
    EXPECT_TRUE(has_line(200, 100, 5200, 100, {255, 0, 0}, 2));
    EXPECT_TRUE(has_line(200, 100, 200, 1800, {255, 0, 0}, 2));
    // The zero line of the right-hand scale, halfway between 100 and 1800.
    EXPECT_TRUE(has_line(200, 950, 5200, 950, {0, 0, 0}, 2));
    // The header lines, as in the table.
    for (int row = 1; row <= 3; ++row) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const ui::Primitive& p) {
            return p.type == ui::Primitive::Type::Text && p.text == table().cell(row, 0);
        });
        ASSERT_NE(found, items.end()) << row;
        EXPECT_EQ(found->x1, 0);
        EXPECT_EQ(found->y1, 2000 - 50 * (row - 1));
    }
    EXPECT_EQ(table().cell(1, 0), "Fecha del ensayo: 05/01/2026 8:00:00");
}

// All 15 boxes are ticked in a mixed order; with the sample number they fill the 16 columns
// exactly.
TEST_F(SetUp_, HeadersAndLegendsFollowTheListOrderWhateverTheTickingOrder) {
    set_up({"Recorrido", "Velocidad", "Carga_bateria", "Posicion_cambio", "Nwm_MG1", "RPM_Motor", "Voltaje_batería",
            "Corriente_batería", "RPM_MG2", "RPM_MG1", "Nwm_Motor", "Nwm_MG2", "PEDAL_FRENO", "PEDAL_ACELERADOR",
            "Desnivel_terreno"},
           "1");
    const std::vector<std::string> expected{"Nº muestra", "% Batería", "I bateria", "V bateria", "RPM MG1", "RPM MG2",
                                            "RPM Motor", "Nwm MG1", "Nwm MG2", "Nw-m Motor", "% acelerador",
                                            "% freno", "Velocidad km/h", "Cambio", "Desnivel (%)", "Espacio Km"};
    std::vector<std::string> row5;
    for (int c = 0; c < 16; ++c) row5.push_back(table().cell(5, c));
    EXPECT_EQ(row5, expected);

    // The legend of the speed reads "km/h", in the speed's colour, at its corner.
    const auto& items = graph().items();
    const auto legend = std::find_if(items.begin(), items.end(),
                                     [](const ui::Primitive& p) { return p.type == ui::Primitive::Type::Text && p.text == "km/h"; });
    ASSERT_NE(legend, items.end());
    EXPECT_EQ(legend->x1, 3300);
    EXPECT_EQ(legend->y1, 1900);
    EXPECT_EQ(legend->colour, (ui::Rgb{0, 0, 128}));

    // Recorrido, last in the list, moves to column 1 when ticked alone: columns are packed, with
    // no gaps for unticked variables.
    start(Regional{"Spanish", ','});
    set_up({"Recorrido"}, "1");
    EXPECT_EQ(table().cell(5, 1), "Espacio Km");
    EXPECT_EQ(table().cell(5, 2), "");
}

// The same state has to show in several places: the recording button on three windows and the
// pause label on two of them.
TEST_F(SetUp_, ConfirmingArmsTheTestPausedOnAllThreeWindows) {
    set_up({"Velocidad"}, "3");
    EXPECT_FALSE(sampling()) << "confirming never starts the sampling";
    for (ui::Button* b : {&t().principal.Grabar_pausa_datos, &t().programar_recorrido.Grabar_pausa_datos,
                          &t().grafico.Grabar_pausa_datos}) {
        EXPECT_TRUE(b->visible);
        EXPECT_EQ(b->style, 1);
    }
    EXPECT_EQ(t().principal.Grabar_pausa_datos.caption, "ON");
    EXPECT_EQ(t().programar_recorrido.Grabar_pausa_datos.caption, "ON Ensayo");
    EXPECT_EQ(t().grafico.Grabar_pausa_datos.caption, "ON Ensayo");
    for (ui::Label* l : {&t().principal.Label3, &t().grafico.Label3}) {
        EXPECT_TRUE(l->visible);
        EXPECT_EQ(l->caption, "Ensayo en pausa");
    }
    EXPECT_TRUE(t().principal.Cancelar_ensayo.visible);
    EXPECT_TRUE(t().principal.Ver_datos_ensayo.visible);
    EXPECT_EQ(t().grafico.Label1.caption, "");
}

// Command2 and closing the window both leave the table, the graph and the tag at 0 alike, but
// differ in what the form remembers. After Command2 the new tick and the 7 are still there; after
// closing, even the tick of the confirmed test is gone and the duration is back to 1.
TEST_F(SetUp_, CancellingKeepsTheTicksAndClosingDiscardsThem) {
    set_up({"Velocidad"}, "1");
    const std::vector<std::string> cells = table().cells();
    const size_t drawn = graph().items().size();
    t().click("Principal.Cancelar_ensayo");

    t().click("Principal.Programar_ensayo");
    t().set_check("Ensayo.Recorrido", true);
    t().set_text("Ensayo.Duracion_muestreo", "7");
    t().click("Ensayo.Command2");
    EXPECT_FALSE(t().ensayo.visible);
    EXPECT_EQ(t().ensayo.tag, "0");
    EXPECT_EQ(table().cells(), cells);
    EXPECT_EQ(graph().items().size(), drawn);

    t().click("Principal.Programar_ensayo");
    EXPECT_TRUE(t().ensayo.Recorrido.checked);
    EXPECT_TRUE(t().ensayo.Velocidad.checked);
    EXPECT_EQ(t().ensayo.Duracion_muestreo.caption, "7");
    EXPECT_EQ(t().close("Ensayo"), EventResult::Handled);
    EXPECT_FALSE(t().ensayo.visible);
    EXPECT_EQ(t().ensayo.tag, "0");
    EXPECT_EQ(table().cells(), cells);

    t().click("Principal.Programar_ensayo");
    EXPECT_FALSE(t().ensayo.Recorrido.checked);
    EXPECT_FALSE(t().ensayo.Velocidad.checked);
    EXPECT_EQ(t().ensayo.Duracion_muestreo.caption, "1");
    EXPECT_EQ(t().ensayo.Tiempo_muestreo.caption, "0,5");
}

// The separator comes from the regional settings: with a point, 1.5 s gives 3 samples, and 1,5,
// which is valid under a comma, is refused.
TEST_F(SetUp_, UnderADecimalPointThePeriodReadsHalfASecondToo) {
    start(Regional{"English", '.'});
    EXPECT_EQ(t().ensayo.Tiempo_muestreo.caption, "0.5");
    EXPECT_EQ(t().set_text("Ensayo.Tiempo_muestreo", "9"), EventResult::Ignored) << "read-only";
    set_up({"Velocidad"}, "1.5");
    EXPECT_EQ(t().test_samples_left, 3);
    EXPECT_TRUE(t().principal.Grabar_pausa_datos.visible);

    t().click("Principal.Cancelar_ensayo");
    desktop.requests.clear();
    t().click("Principal.Programar_ensayo");
    t().set_text("Ensayo.Duracion_muestreo", "1,5");
    t().click("Ensayo.Command1");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].fields[1].find("12.5"), std::string::npos) << "the example uses the user's separator";
    EXPECT_TRUE(t().ensayo.visible);
}

}  // namespace
}  // namespace velorin
