/*
 * Reads the project's content folder once for the whole suite and checks the records it yields.
 * The tests look for files that do not parse, symbols that contain themselves, references that do
 * not resolve, and features missing from the Demo symbol. They share one reading, so none of them
 * may change it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/package_checks.h"
#include "content/package_reader.h"

namespace {

using content::ArtPrimitive;
using content::ElementRecord;

const std::string kContent = std::string(MARKSMAN_SOURCE_DIR) + "/content";

class PackageContent : public ::testing::Test {
protected:
    // gtest makes a new fixture object for each test, so the reading hangs on a static pointer,
    // filled before the first test and deleted after the last. An ordinary member would read the
    // package again for each test.
    static void SetUpTestSuite() { reading_ = new content::PackageReading(content::readPackage(kContent)); }
    static void TearDownTestSuite() { delete reading_; }
    static const content::PackageRecords& records() { return reading_->records; }
    static content::PackageReading* reading_;
};
content::PackageReading* PackageContent::reading_ = nullptr;

TEST_F(PackageContent, EveryFileParsesAndNoSymbolContainsItself) {
    // ADD_FAILURE does not stop the test, so one run lists all problems.
    for (const auto& problem : reading_->problems) ADD_FAILURE() << problem.text();
    for (const auto& problem : content::checkCycles(records())) ADD_FAILURE() << problem.text();
}

TEST_F(PackageContent, DemoAndRigReferencesResolve) {
    // Placements of classes that code registers (body and joint clips), and rig symbols that
    // extend them, are checked by marksman --validate-content, which links every module.
    for (const auto& problem : content::checkReferences(records(), content::isRegisteredClass)) {
        // This goes by the wording of the problem: if checkReferences phrases it differently, rigs
        // that use registered classes start to fail here.
        const bool registeredClass = problem.problem.find("unknown symbol") != std::string::npos ||
                                     problem.problem.find("unknown base class") != std::string::npos;
        // rfind with position 0 tests for a prefix. An "unknown symbol" fails the test in demo/
        // but is passed over in rigs/, and problems in other folders are not reported here.
        if (problem.file.rfind("demo/", 0) == 0 || (problem.file.rfind("rigs/", 0) == 0 && !registeredClass))
            ADD_FAILURE() << problem.text();
    }
}

// The demo scene is what the renderer's benchmark draws: one frame with about 300 shapes and
// 20 text fields, and every kind of content at least once.
TEST_F(PackageContent, DemoUsesEveryFeature) {
    const auto& demo = records().symbols.at("Demo");
    EXPECT_GE(demo.totalFrames, 48);
    EXPECT_EQ(demo.labels.at("middle"), 24);

    std::set<std::string> features;
    int shapes = 0, texts = 0;
    auto countArt = [&](const std::vector<ArtPrimitive>& art, int copies) {
        for (const auto& primitive : art) {
            shapes += copies;
            // The feature is named after the number of the enum value, so reordering
            // ArtPrimitive's kinds changes what "art0" to "art6" below ask for.
            features.insert("art" + std::to_string(static_cast<int>(primitive.kind)));
            if (primitive.stroke.width > 0) features.insert("stroke");
        }
    };
    for (const auto& layer : demo.layers) {
        // Only the first keyframe of a layer counts; a feature that appears later in the timeline
        // is not seen.
        for (const auto& element : layer.keyframes.front().elements) {
            if (element.kind == ElementRecord::Kind::Text) ++texts, features.insert("text");
            if (element.kind == ElementRecord::Kind::Bitmap) features.insert("bitmap");
            if (element.kind == ElementRecord::Kind::Symbol) {
                // A placed symbol is opened one level deep, and again for each placement: one with
                // 5 shapes placed 3 times adds 15. Art in symbols nested deeper is not counted.
                const auto& placed = records().symbols.at(element.symbol);
                if (placed.buttonStates) features.insert("button");
                for (const auto& inner : placed.layers)
                    for (const auto& child : inner.keyframes.front().elements) {
                        countArt(child.art, 1);
                        if (child.kind == ElementRecord::Kind::Symbol && child.tween) features.insert("nested tween");
                    }
            }
            countArt(element.art, 1);
            if (element.colorTransform) features.insert("colorTransform");
            if (!element.filters.empty()) features.insert("filter");
            if (!element.mask.empty()) features.insert("mask");
            if (!element.visible) features.insert("hidden");
            if (element.alpha < 1) features.insert("alpha");
            if (element.tween) features.insert("tween");
        }
    }
    EXPECT_GE(shapes, 300);
    EXPECT_EQ(texts, 21);
    for (const char* feature : {"art0", "art1", "art2", "art3", "art4", "art5", "art6", "stroke", "text", "bitmap", "button",
                                "nested tween", "colorTransform", "filter", "mask", "hidden", "alpha", "tween"})
        EXPECT_TRUE(features.count(feature)) << feature;
}

}  // namespace
