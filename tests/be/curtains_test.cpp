/*
 * Drags the right curtain peg with queued pointer events and checks that the curtain opens when
 * the peg reaches x 60, stays open when it moves back, and plays its sound and writes its trace
 * only once.
 */
#include <cmath>

#include "curtain_fixture.h"

namespace be::test {
namespace {

TEST_F(CurtainTest, DraggingTheRightPegTo60OpensOnceAtThatFrame) {
    frames(2);
    stage->queuePointerDown(1, stageX(286), stageY(20));
    frames(1);
    EXPECT_TRUE(curtain->BOOL_RIGHT);
    // Slide to x 61 (not open), then 60 (open), back past 60 and down again.
    const double path[] = {200, 120, 61, 60, 140, 30};
    const bool openAfter[] = {false, false, false, true, true, true};
    for (int k = 0; k < 6; ++k) {
        // A queued move is handled by the next frame, so one must run before the checks.
        stage->queuePointerMove(1, stageX(path[k]), stageY(20));
        frames(1);
        EXPECT_EQ(curtain->CURTAINS_OPEN, openAfter[k]) << "peg at " << path[k];
        EXPECT_DOUBLE_EQ(curtain->prishepka2MC->x(), path[k]);
    }
    EXPECT_EQ(openSounds(), 1u);
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "Curtains opens"), 1);
    stage->queuePointerUp(1, stageX(30), stageY(20));
    frames(1);
    EXPECT_FALSE(curtain->BOOL_RIGHT);
}

}  // namespace
}  // namespace be::test
