#pragma once
// Level 6: two painters at work. Worker 1 (brush) is the target, worker 2 (roller) a bystander.
// The first shot decides: a head hit on worker 1 completes the mission 3 s later while worker
// 2 runs; a head hit on worker 2 counts an innocent killed and fails it while worker 1 runs; a
// miss sends both running and fails it. The mission runs from creation, with no title hold.

#include <array>
#include <vector>

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "levels/sniper_level.h"
#include "platform/core/assert.h"

namespace levels {

class Level6 : public SniperLevel {
public:
    static constexpr double kEndDelay = 3;

    // One painter's rig and what the level does with it.
    struct Worker {
        platform::Ref<platform::MovieClip> rig;
        platform::Ref<platform::MovieClip> runAnim;
        platform::Ref<platform::Sprite> headArea;
        platform::Ref<platform::MovieClip> mainAnim;
        // "armT2", "armB2", "armT1", "armB1", "footB2", "footT2", "footB1", "footT1", "foot1",
        // "foot2", "body", "head": the order of every pass over the figure.
        std::vector<platform::Ref<kit::BodyShape>> figure;
        platform::Ref<kit::BodyShape> tool;
        std::vector<platform::Ref<kit::Joint>> toolJoints;  // in the order of removal
        platform::Ref<platform::DisplayObject> hole;

        kit::BodyShape& head() const {
            MARKSMAN_ASSERT(!figure.empty() && figure.back() && "the figure is bound, head last");
            return *figure.back();
        }
        // Lets go of the tool: its joints are removed.
        void releaseTool();
        void stopWorking();
    };

    Level6();

    bool KILL_1 = false;
    bool KILL_2 = false;
    platform::Ref<platform::MovieClip> bloodLev6MC;
    Worker worker1, worker2;

    void create() override;
    std::string className() const override { return "Level6"; }

    // Outcomes of one worker; the story buttons call them directly.
    void afterShoot();
    void afterShoot2();
    void afterRun();
    void afterRun2();

protected:
    void addLevelView() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;

private:
    Worker findWorker(const char* rigName, const char* toolName, std::vector<const char*> toolJoints);
    void kill(Worker& worker);
    void runAway(Worker& worker);
};

}  // namespace levels
