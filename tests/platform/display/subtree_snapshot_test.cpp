// A snapshot of a subtree must notice every change that can move the subtree's bounds, and
// hold through everything else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display/shape.h"
#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/display/subtree_snapshot.h"
#include "support/drawn_box.h"

namespace {

using platform::make;
using platform::Ref;
using platform::SubtreeSnapshot;

Ref<platform::Shape> box(double x, double y, double w, double h) { return test_support::drawnBox(x, y, w, h); }

// root > [inner > [art], mark], all but root a step away from their parent's origin.
struct Tree {
    Ref<platform::Sprite> parent = make<platform::Sprite>();
    Ref<platform::Sprite> root = make<platform::Sprite>();
    Ref<platform::Sprite> inner = make<platform::Sprite>();
    Ref<platform::Shape> art = box(0, 0, 10, 10);
    Ref<platform::Shape> mark = box(-4, -2, 3, 3);

    Tree() {
        parent->addChild(root);
        root->addChild(inner);
        inner->setX(7);
        inner->addChild(art);
        root->addChild(mark);
        mark->setY(5);
    }
};

struct Change {
    std::string what;
    std::function<void(Tree&)> change;
    bool holdsWithRootTransform;
    bool holdsWithoutRootTransform;
};

}  // namespace

TEST(SubtreeSnapshotTest, HoldsUntilSomethingTheBoundsAreMadeOfChanges) {
    const Change changes[] = {
        {"nothing", [](Tree&) {}, true, true},
        {"the parent moved", [](Tree& t) { t.parent->setX(30); }, true, true},
        {"a drawing redrawn the same", [](Tree& t) {
             t.art->graphics().clear();
             t.art->graphics().beginFill(0x00ff00);
             t.art->graphics().drawRect(0, 0, 10, 10);
         }, true, true},
        {"the root moved", [](Tree& t) { t.root->setX(12); }, false, true},
        {"the root turned", [](Tree& t) { t.root->setRotation(30); }, false, true},
        {"a child moved", [](Tree& t) { t.mark->setX(-9); }, false, false},
        {"a grandchild scaled", [](Tree& t) { t.art->setScaleY(2); }, false, false},
        {"a grandchild redrawn", [](Tree& t) {
             t.art->graphics().clear();
             t.art->graphics().beginFill(0);
             t.art->graphics().drawRect(0, 0, 10, 40);
         }, false, false},
        {"the root drawn into", [](Tree& t) {
             t.root->graphics().beginFill(0);
             t.root->graphics().drawCircle(0, 0, 30);
         }, false, false},
        {"a drawing cleared", [](Tree& t) { t.mark->graphics().clear(); }, false, false},
        {"a child added", [](Tree& t) { t.inner->addChild(box(50, 50, 5, 5)); }, false, false},
        {"a child removed", [](Tree& t) { t.root->removeChild(t.mark); }, false, false},
        {"a child put in another's place", [](Tree& t) {
             t.root->removeChild(t.mark);
             t.root->addChild(box(-4, -2, 3, 3))->setY(5);
         }, false, false},
        // The same members in the same pre-order, the last now inside the branch before it.
        {"a child moved into its sibling", [](Tree& t) { t.inner->addChild(t.mark); }, false, false},
        {"children reordered", [](Tree& t) { t.root->swapChildren(t.inner.get(), t.mark.get()); }, false, false},
    };
    for (const Change& row : changes) {
        for (const auto root : {SubtreeSnapshot::RootTransform::Counts, SubtreeSnapshot::RootTransform::Ignored}) {
            const bool counts = root == SubtreeSnapshot::RootTransform::Counts;
            SCOPED_TRACE(row.what + (counts ? ", root transform counts" : ", root transform ignored"));
            Tree tree;
            SubtreeSnapshot snapshot(root);
            ASSERT_TRUE(snapshot.record(*tree.root));
            ASSERT_TRUE(snapshot.holds(*tree.root));
            row.change(tree);
            EXPECT_EQ(snapshot.holds(*tree.root), counts ? row.holdsWithRootTransform : row.holdsWithoutRootTransform);
            // Recorded again over the old entries, it holds for the tree as it is now, and
            // sees the next change.
            ASSERT_TRUE(snapshot.record(*tree.root));
            EXPECT_TRUE(snapshot.holds(*tree.root));
            tree.art->setX(3);
            EXPECT_FALSE(snapshot.holds(*tree.root));
        }
    }
}

TEST(SubtreeSnapshotTest, IsNotAnotherObjectsSnapshot) {
    Tree tree, other;
    SubtreeSnapshot snapshot;
    ASSERT_TRUE(snapshot.record(*tree.root));
    EXPECT_FALSE(snapshot.holds(*other.root));
    EXPECT_FALSE(snapshot.holds(*tree.inner));
}

TEST(SubtreeSnapshotTest, ASubtreeWithAButtonIsNotKept) {
    Tree tree;
    SubtreeSnapshot snapshot;
    ASSERT_TRUE(snapshot.record(*tree.root));
    // A button comes in where the snapshot had other members: recording stops there.
    auto button = make<platform::SimpleButton>(box(0, 0, 4, 4), box(0, 0, 40, 40));
    tree.inner->addChild(button);
    EXPECT_FALSE(snapshot.record(*tree.root));
    EXPECT_FALSE(snapshot.kept());
    EXPECT_FALSE(snapshot.holds(*tree.root));
    // The partly recorded entries are not taken for a kept snapshot once the button is gone.
    tree.inner->removeChild(button);
    ASSERT_TRUE(snapshot.record(*tree.root));
    EXPECT_TRUE(snapshot.holds(*tree.root));
    tree.inner->addChild(button);
    EXPECT_FALSE(snapshot.holds(*tree.root));
    EXPECT_FALSE(snapshot.record(*tree.root));
}
