// The layout check on a real scene's running stage with one fault planted during play: a view
// that goes dark over a running level, a catcher that flickers over FIRE or jiggles on it, a
// read-out half masked or under art. Each is named; a fade, a story and the real scene alone are not.
#include "app/checks/live_layout_check.h"
#include "app/checks/settings.h"
#include "content/package_reader.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "played_run.h"

namespace levels::testing {
namespace {

const content::PackageRecords& records() {
    static const content::PackageReading reading = content::readPackage(MARKSMAN_SOURCE_DIR "/content");
    return reading.records;
}

platform::Ref<platform::Sprite> filled(double x, double y, double width, double height, double alpha = 1) {
    auto sprite = platform::make<platform::Sprite>();
    sprite->graphics().beginFill(0x000000, alpha);
    sprite->graphics().drawRect(x, y, width, height);
    sprite->graphics().endFill();
    return sprite;
}

class PlayedCoverTest : public PlayedRunTest {
protected:
    // Plays `frames` more frames under the check (started `warmUp` frames before, on the level
    // as it stands), `each` called before each; the problems holding `fragment`.
    std::vector<std::string> checked(int frames, const std::function<void(int)>& each, const std::string& fragment) {
        app::LiveLayoutCheck check(records());
        std::vector<std::string> found;
        for (int frame = 1; frame <= frames; ++frame) {
            if (each) each(frame);
            this->frames(1);
            for (auto& problem : check.check(*stage, frame))
                if (problem.find(fragment) != std::string::npos) found.push_back(problem);
        }
        return found;
    }

public:
    kit::World& level() { return *loader().levelArt; }
};

TEST_F(PlayedCoverTest, AViewThatStaysDarkOverARunningLevelIsNamed) {
    const std::string hidden = "has hidden the whole view for ";
    struct Row {
        const char* why;
        std::function<void(PlayedCoverTest&, int)> plant;  // called before each frame checked
        bool named;
    };
    platform::Ref<platform::Sprite> cover, figure;
    const Row rows[] = {
        {"the level alone", nullptr, false},
        {"black laid over the level at frame 20, the pause button over it",
         [&](PlayedCoverTest& t, int frame) {
             if (frame == 20) t.level().addChild(cover = filled(-10, -10, 500, 340));
         },
         true},
        {"a fade to black and away again",
         [&](PlayedCoverTest& t, int frame) {
             if (frame == 20) t.level().addChild(cover = filled(-10, -10, 500, 340, 0));
             if (frame > 20 && frame <= 44) cover->setAlpha((frame - 20) / 24.0);
             if (frame == 44 + app::settings::kSettleFrames / 2) t.level().removeChild(cover);
         },
         false},
        {"a story told over black: its figure moves",
         [&](PlayedCoverTest& t, int frame) {
             if (frame == 20) {
                 t.level().addChild(cover = filled(-10, -10, 500, 340));
                 t.level().addChild(figure = filled(0, 0, 30, 60));
             }
             if (figure) figure->setX(100 + frame % 50);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        cover = figure = nullptr;
        start({"Level1", nullptr, nullptr, 60});
        const auto found = checked(20 + app::settings::kSettleFrames + 30, row.plant ? std::function<void(int)>([&](int f) { row.plant(*this, f); }) : nullptr, hidden);
        if (!row.named) {
            EXPECT_TRUE(found.empty()) << found.front();
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(found[0].find(hidden + std::to_string(app::settings::kSettleFrames) + " frames over button"),
                  std::string::npos)
            << found[0];
        EXPECT_NE(found[0].find("pauseButton) shown over it"), std::string::npos) << found[0];
    }
}

TEST_F(PlayedCoverTest, AControlDeadUnderSomethingThatChangesEveryFrameIsNamedOnceItHasLasted) {
    struct Row {
        const char* why;
        bool wholeView;  // a catcher over the whole level, else one on the shot button alone
        std::function<void(platform::Sprite&, int)> change;  // called before each frame checked
    };
    const Row rows[] = {
        // The shot button lies under a back that is on its way: let off for as long as a fade.
        {"a see-through catcher over the whole level whose alpha flickers", true,
         [](platform::Sprite& catcher, int frame) { catcher.setAlpha(frame % 2 ? 0.5 : 0.6); }},
        // What takes the button's taps moves: let off for as long as a slide.
        {"an unseen catcher on the shot button that jiggles a point each way", false,
         [](platform::Sprite& catcher, int frame) { catcher.setX(frame % 2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        start({"Level1", nullptr, nullptr, 60});
        platform::Ref<platform::Sprite> catcher;
        if (row.wholeView) {
            catcher = filled(-10, -10, 500, 340, 0.02);
        } else {
            const auto shot = findPiece(stage, "killBut");
            ASSERT_TRUE(shot);
            const platform::Rectangle box = shot->getBounds(stage.get());
            catcher = filled(box.left() + 4, box.top() + 4, box.width - 8, box.height - 8, 0);
        }
        level().addChild(catcher);
        const auto found = checked(app::settings::kSettleFrames + 20, [&](int frame) { row.change(*catcher, frame); },
                                   "takes no tap");
        ASSERT_FALSE(found.empty());
        EXPECT_NE(found[0].find("killBut) takes no tap"), std::string::npos) << found[0];
        // Not before it has lasted as long as any slide or fade.
        EXPECT_GE(std::stoi(found[0].substr(found[0].find(' ') + 1)), app::settings::kSettleFrames) << found[0];
    }
}

TEST_F(PlayedCoverTest, AReadOutHalfMaskedUnderArtOrShrunkIsNamed) {
    enum class Fault { Mask, Art, Shrink };
    struct Row {
        const char* why;
        Fault fault;
        const char* expected;
    };
    const Row rows[] = {
        {"the shop's money half masked", Fault::Mask, "is cut by a mask"},
        {"art laid over the shop's money", Fault::Art, "is drawn over text \"400\""},
        {"the shop's money shrunk to a third", Fault::Shrink, "text \"400\" is drawn 5.3 pt high on the stage, below 6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        start({"Level25", nullptr, nullptr, 40});
        const auto money = findPiece(stage, "moneyTxt");
        ASSERT_TRUE(money);
        const platform::Rectangle box = money->getBounds(stage.get());
        auto parent = platform::as<platform::DisplayObjectContainer>(platform::Ref<platform::DisplayObject>(money->parentPointer()));
        ASSERT_TRUE(parent);
        if (row.fault == Fault::Mask) {
            const platform::Ref<platform::DisplayObject> cut = filled(box.left(), box.top(), box.width - 15, box.height);
            parent->addChild(cut);
            money->setMask(cut);
        } else if (row.fault == Fault::Art) {
            parent->addChild(filled(box.left() + box.width - 20, box.top(), 20, box.height));
        } else {
            money->setScaleX(1.0 / 3), money->setScaleY(1.0 / 3);
        }
        EXPECT_FALSE(checked(10, nullptr, row.expected).empty());
    }
}

}  // namespace
}  // namespace levels::testing
