// The view trace writes a grid's cells that changed since its last block,
// whatever way they changed: written while the window was shown or hidden,
// written back to what they were, or moved by a new shape.

#include "cli/view_trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/trainer_fixture.h"

namespace velorin {
namespace {

struct ViewTraceOfAGrid : testing::TrainerFixture {
    std::ostringstream out;
    ViewTrace trace{out};
    ui::Grid& grid() { return t().tabla_recorrido.MSFlexGrid1; }

    // The cell lines of the next block.
    std::vector<std::string> next_cells() {
        out.str({});
        trace.write_block(0, "look", t(), device);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("G\tTabla_recorrido.MSFlexGrid1\t", 0) == 0) lines.push_back(line.substr(30));
        return lines;
    }
};

TEST_F(ViewTraceOfAGrid, WritesWhatChangedSinceItsLastBlockAndNothingElse) {
    t().tabla_recorrido.visible = true;
    grid().resize(3, 2);
    grid().cell(0, 0) = "a";
    EXPECT_EQ(next_cells(), (std::vector<std::string>{"0,0\ta"})) << "the first look: every cell not empty";

    grid().cell(2, 1) = "b";
    grid().cell(1, 0) = "c";
    EXPECT_EQ(next_cells(), (std::vector<std::string>{"1,0\tc", "2,1\tb"})) << "in the order of the rows";

    grid().cell(1, 0) = "c";
    grid().cell(2, 1) = "x";
    grid().cell(2, 1) = "b";
    EXPECT_TRUE(next_cells().empty()) << "written back to what was shown";

    t().tabla_recorrido.visible = false;
    EXPECT_TRUE(next_cells().empty());
    grid().cell(0, 1) = "hidden";
    grid().cell(0, 0).clear();
    EXPECT_TRUE(next_cells().empty()) << "a hidden window shows nothing";
    t().tabla_recorrido.visible = true;
    EXPECT_EQ(next_cells(), (std::vector<std::string>{"0,0\t", "0,1\thidden"})) << "what changed while hidden";

    grid().clear_cells();
    EXPECT_EQ(next_cells(), (std::vector<std::string>{"0,1\t", "1,0\t", "2,1\t"}));

    grid().cell(2, 0) = "d";
    grid().resize(2, 3);
    grid().cell(1, 2) = "e";
    EXPECT_EQ(next_cells(), (std::vector<std::string>{"1,2\te"})) << "a new shape: the cell cut off is not shown";
}

}  // namespace
}  // namespace velorin
