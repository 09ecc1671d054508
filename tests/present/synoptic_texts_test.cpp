// The synoptic's labels are the program's texts in the user's language, its
// numbers in the regional notation.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

struct SynopticTexts : testing::TrainerFixture {};

TEST_F(SynopticTexts, FollowTheLanguageAndTheRegionalDecimals) {
    struct Case {
        Regional regional;
        bool basque_marker;
        const char* engine;
        const char* battery;
        const char* legend_wiring;
    };
    // The third row has Spanish regional settings but expects Basque: the marker file decides the
    // language there, while the decimal comma still matches the regional setting. The English row
    // is the one that shows the point, 201.6.
    const Case cases[] = {
        {{"Spanish", ','}, false, "Motor", "Batería 201,6 V", "Cableado de alta tensión"},
        {{"French", ','}, false, "Moteur", "Batterie 201,6 V", "Câblage haute tension"},
        {{"Spanish", ','}, true, "Motorra", "Bateria 201,6 V", "Goi-tentsioko kableatua"},
        {{"English", '.'}, false, "Engine", "Battery 201.6 V", "High-voltage wiring"},
        {{"Portuguese", ','}, false, "Motor", "Bateria 201,6 V", "Cablagem de alta tensão"},
    };
    for (const Case& c : cases) {
        // The files have to be in the folder before start_up runs, as the texts are checked
        // straight after it.
        folder.write("NIVELES.txt", "4400,45,0\r\n");
        if (c.basque_marker) folder.write("euskara.txt", "\r\n");
        make(c.regional);
        start_up(t());
        EXPECT_EQ(t().sinoptico.engine.caption, c.engine);
        EXPECT_EQ(t().sinoptico.battery.caption, c.battery);
        EXPECT_EQ(t().sinoptico.legend_wiring.caption, c.legend_wiring);
        // The folder is kept from one row to the next, so a marker left behind would turn the
        // English and Portuguese rows into Basque.
        if (c.basque_marker) std::filesystem::remove(folder.path() / "euskara.txt");
    }
}

}  // namespace
}  // namespace velorin
