// The mesh painter on plain pixel buffers (seams, double blends, the outline's fade, bad
// vertices), and through the renderer where Cairo's clip and groups decide where it may draw.

#include "render/textured_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/display/bitmap_data.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "render/renderer.h"

namespace render {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

struct Canvas {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kWhite) {}
    PixelImage image() { return {pixels.data(), width, width, height}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A texture of one premultiplied colour.
struct Texture {
    std::vector<std::uint32_t> pixels;
    explicit Texture(std::uint32_t colour, int side = 8) : pixels(static_cast<std::size_t>(side * side), colour) {}
    ConstPixelImage image() const { return {pixels.data(), 8, 8, 8}; }
};

// A grid of columns x rows cells over (x0, y0)-(x1, y1), its inner points moved so that no
// edge runs along a pixel row or column.
struct Grid {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    Grid(int columns, int rows, double x0, double y0, double x1, double y1) {
        for (int i = 0; i <= columns; ++i)
            for (int j = 0; j <= rows; ++j) {
                const bool inner = i > 0 && i < columns && j > 0 && j < rows;
                const double wobble = inner ? 0.37 * std::sin(i * 2.1 + j * 1.3) * (x1 - x0) / columns : 0;
                vertices.push_back({x0 + (x1 - x0) * i / columns + wobble, y0 + (y1 - y0) * j / rows - wobble / 2,
                                    8.0 * i / columns, 8.0 * j / rows});
            }
        const auto at = [rows](int i, int j) { return i * (rows + 1) + j; };
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1), at(i, j + 1), at(i + 1, j),
                                               at(i + 1, j + 1)});
    }
};

TEST(TexturedMesh, EveryPixelInsideAMeshIsBlendedExactlyOnce) {
    // Half-transparent black over white: one blend gives grey 127-128; a seam shows white, a
    // pixel drawn by both triangles of an edge comes out darker.
    Canvas canvas(64, 64);
    const Texture texture(0x80000000);
    const Grid grid(7, 5, 3.3, 4.6, 60.2, 58.9);
    TexturedMeshPainter painter;
    painter.paint(canvas.image(), {0, 0, 64, 64}, texture.image(), true, grid.vertices, grid.indices);
    for (int y = 6; y < 57; ++y)
        for (int x = 5; x < 58; ++x) {
            const std::uint32_t p = canvas.at(x, y);
            ASSERT_GE(p & 0xFF, 126u) << "double blend at " << x << ", " << y;
            ASSERT_LE(p & 0xFF, 128u) << "seam at " << x << ", " << y;
        }
}

TEST(TexturedMesh, SmoothSamplingBlendsNeighbouringTexturePixelsAndStopsAtTheEdge) {
    // 2 x 2 texture: black and white on top, half-transparent red below, drawn over 40 x 40.
    const std::vector<std::uint32_t> texels{0xFF000000, 0xFFFFFFFF, 0x80800000, 0x80800000};
    const ConstPixelImage texture{texels.data(), 2, 2, 2};
    const std::vector<MeshVertex> vertices{{0, 0, 0, 0}, {40, 0, 2, 0}, {40, 40, 2, 2}, {0, 40, 0, 2}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    for (const bool smooth : {true, false}) {
        Canvas canvas(48, 48);
        TexturedMeshPainter().paint(canvas.image(), {0, 0, 48, 48}, texture, smooth, vertices, indices);
        const auto blue = [&](int x, int y) { return static_cast<int>(canvas.at(x, y) & 0xFF); };
        EXPECT_EQ(canvas.at(2, 2), 0xFF000000u) << "beyond the first pixel centre the edge pixel continues";
        EXPECT_EQ(canvas.at(37, 2), kWhite);
        if (smooth) {
            // Pixel centre 14.5 is texture point 0.725, 0.225 of the way from black to white.
            EXPECT_NEAR(blue(14, 2), 57, 3);
            EXPECT_NEAR(blue(19, 2), 121, 3);
        } else {
            EXPECT_EQ(blue(19, 2), 0);
            EXPECT_EQ(blue(20, 2), 255);
        }
        // Half-transparent red over the white canvas.
        EXPECT_NEAR(static_cast<int>(canvas.at(5, 37) >> 16 & 0xFF), 255, 2);
        EXPECT_NEAR(blue(5, 37), 127, 2);
    }
}

TEST(TexturedMesh, SmoothSamplingInsideTheTextureFollowsItsGradient) {
    // Blue 0, 85, 170, 255 across; the square shows texture x 1 to 3, away from every edge.
    const std::vector<std::uint32_t> texels{0xFF000000, 0xFF000055, 0xFF0000AA, 0xFF0000FF,
                                            0xFF000000, 0xFF000055, 0xFF0000AA, 0xFF0000FF};
    const ConstPixelImage texture{texels.data(), 4, 4, 2};
    const std::vector<MeshVertex> vertices{{0, 0, 1, 0.6}, {40, 0, 3, 0.6}, {40, 40, 3, 1.4}, {0, 40, 1, 1.4}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    Canvas canvas(48, 48);
    TexturedMeshPainter().paint(canvas.image(), {0, 0, 48, 48}, texture, true, vertices, indices);
    for (int x = 1; x < 39; ++x) {
        const double u = 1 + 2 * (x + 0.5) / 40 - 0.5;  // from the first pixel centre
        for (int y : {5, 20, 35})
            ASSERT_NEAR(static_cast<int>(canvas.at(x, y) & 0xFF), 85 * u, 2) << x << ", " << y;
    }
}

TEST(TexturedMesh, TheOutlineFadesOverAPixelAndNothingLeaksBeyond) {
    Canvas canvas(32, 32);
    const Texture black(0xFF000000);
    // A square whose left edge runs through the middle of column 10.
    const std::vector<MeshVertex> vertices{{10.5, 2, 0, 0}, {20, 2, 8, 0}, {20, 30, 8, 8}, {10.5, 30, 0, 8}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    TexturedMeshPainter().paint(canvas.image(), {0, 0, 32, 32}, black.image(), true, vertices, indices);
    const int edge = static_cast<int>(canvas.at(10, 15) & 0xFF);
    EXPECT_GT(edge, 90);
    EXPECT_LT(edge, 165) << "the pixel cut in half by the outline is half covered";
    EXPECT_EQ(canvas.at(9, 15), kWhite);
    EXPECT_EQ(canvas.at(11, 15), 0xFF000000u);
    EXPECT_EQ(canvas.at(15, 1), kWhite);
    EXPECT_EQ(canvas.at(20, 15), kWhite) << "the right edge lies on a pixel boundary";
}

TEST(TexturedMesh, BadVerticesDropOnlyTheirTrianglesAndTheClipHolds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* why;
        MeshVertex bad;
        std::vector<int> extra;
    };
    const Case cases[]{
        {"a NaN corner", {nan, 5, 0, 0}, {4, 0, 1}},
        {"an infinite texture point", {30, 30, std::numeric_limits<double>::infinity(), 0}, {4, 0, 1}},
        {"a corner far away", {1e300, -1e300, 0, 0}, {4, 0, 1}},
        {"an index out of range", {0, 0, 0, 0}, {0, 1, 99}},
        {"a negative index", {0, 0, 0, 0}, {-1, 0, 1}},
    };
    const Texture black(0xFF000000);
    for (const Case& c : cases) {
        Canvas canvas(32, 32);
        std::vector<MeshVertex> vertices{{4, 4, 0, 0}, {20, 4, 8, 0}, {20, 20, 8, 8}, {4, 20, 0, 8}, c.bad};
        std::vector<int> indices{0, 1, 2, 0, 2, 3};
        indices.insert(indices.begin(), c.extra.begin(), c.extra.end());
        const PixelRect touched = TexturedMeshPainter().paint(canvas.image(), {0, 0, 16, 32}, black.image(), true,
                                                              vertices, indices);
        EXPECT_EQ(canvas.at(10, 10), 0xFF000000u) << c.why;
        EXPECT_EQ(canvas.at(17, 10), kWhite) << c.why << ": outside the clip";
        EXPECT_LE(touched.x1, 16) << c.why;
    }
}

// Through the renderer: a 2 x 2 bitmap (red, green / blue, black) on a 100 x 100 square.
class MeshInRendererTest : public ::testing::Test {
protected:
    Renderer renderer{2};
    platform::Ref<platform::Sprite> root = platform::make<platform::Sprite>();

    static platform::Ref<platform::Shape> texturedSquare(double x, double y) {
        auto data = platform::make<platform::BitmapData>(2, 2, true, 0);
        data->setPixel32(0, 0, 0xFFFF0000);
        data->setPixel32(1, 0, 0xFF00FF00);
        data->setPixel32(0, 1, 0xFF0000FF);
        data->setPixel32(1, 1, 0xFF000000);
        auto shape = platform::make<platform::Shape>();
        shape->graphics().beginBitmapFill(data, platform::Matrix(), false, false);
        shape->graphics().drawTriangles({0, 0, 100, 0, 100, 100, 0, 100}, {0, 1, 2, 0, 2, 3}, {0, 0, 1, 0, 1, 1, 0, 1});
        shape->graphics().endFill();
        shape->setX(x);
        shape->setY(y);
        return shape;
    }
    std::uint32_t at(double x, double y) const { return renderer.stagePixel(x, y); }
};

TEST_F(MeshInRendererTest, AMaskOfAnyShapeClipsTheMesh) {
    auto square = texturedSquare(0, 0);
    auto mask = platform::make<platform::Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(50, 50, 30);
    root->addChild(square);
    root->addChild(mask);
    square->setMask(mask);
    renderer.render(*root);
    EXPECT_EQ(at(40, 40), 0xFFFF0000u);
    EXPECT_EQ(at(60, 60), 0xFF000000u);
    EXPECT_EQ(at(5, 5), kWhite) << "inside the square, outside the circle";
    EXPECT_EQ(at(95, 50), kWhite);
}

TEST_F(MeshInRendererTest, InsideAHalfTransparentGroupTheMeshKeepsItsPlace) {
    // Two parts under an alpha: drawn as one group whose image covers only the clip's bounds.
    auto clip = platform::make<platform::Sprite>();
    clip->addChild(texturedSquare(150, 100));
    clip->addChild(texturedSquare(300, 100));
    clip->setAlpha(0.5);
    root->addChild(clip);
    renderer.render(*root);
    EXPECT_EQ(at(160, 110) & 0x00FFFFFF, 0xFF7F7Fu);
    EXPECT_EQ(at(240, 190) & 0x00FFFFFF, 0x7F7F7Fu);
    EXPECT_EQ(at(140, 110), kWhite);
    EXPECT_EQ(at(160, 95), kWhite);
    EXPECT_EQ(at(390, 110) & 0x00FFFFFF, 0x7FFF7Fu);
}

}  // namespace
}  // namespace render
