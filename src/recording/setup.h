#pragma once
// Test set-up: the window Ensayo, the fifteen test variables, and the
// preparation of the test table and of the empty graph of grafico.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "models/recording.h"
#include "ui/canvas.h"

namespace velorin {

class Trainer;
namespace ui {
struct CheckBox;
}

// One test variable, in the fixed order of the table columns, the legend and
// the sampling.
struct TestVariable {
    const char* box;             // check box of Ensayo
    int header_text;             // text-table entry of the column header, or 0
    const char* header_literal;  // the header when it is not translated
    int legend_text;             // text-table entry of the legend, or 0
    const char* legend_literal;
    double legend_x, legend_y;   // top-left corner, graph coordinates
    ui::Rgb colour;
};

inline constexpr int kTestVariableCount = 15;
const std::array<TestVariable, kTestVariableCount>& test_variables();

ui::CheckBox& test_box(Trainer& t, int variable);
std::string test_header(const Trainer& t, int variable);

// The graph of grafico: x 0..5500 left to right, y 0..2000 bottom to top;
// the plot area is x 200..5200, y 100..1800.
inline constexpr double kGraphLeft = 200, kGraphRight = 5200, kGraphBottom = 100, kGraphTop = 1800;
inline constexpr double kGraphWidth = kGraphRight - kGraphLeft;
inline constexpr int kTestTableColumns = 16;
// The row count N + 6 must fit a 16-bit signed integer.
inline constexpr int kMostSamples = 32761;

// The sample count of a period and a duration: duration / period rounded to
// the nearest whole number, a half to the even neighbour. Nothing when the
// result cannot be a test's count (it must lie in -32768..32761).
std::optional<int> test_sample_count(double period_s, double duration_s);

// The system's general date format: "05/01/2026 8:00:00".
std::string general_date_text(int year, int month, int day, int hour, int minute, int second);

// Handlers of Ensayo.
void Ensayo_Load(Trainer& t);
void Ensayo_Command1_Click(Trainer& t);  // confirm
void Ensayo_Command2_Click(Trainer& t);  // cancel
void Ensayo_Unload(Trainer& t);          // the close box

}  // namespace velorin
