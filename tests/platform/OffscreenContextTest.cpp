/*
 * Creates OpenGL ES contexts without a window, clears them to known colours and checks the bytes
 * that ReadPixels returns. Pixels are RGBA, four bytes each, with the top row first, unlike GL's
 * own bottom-up order. Other tests cover multisampling and sizes that must be refused.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "platform/OffscreenContext.h"

namespace {

// A real context on this machine's GL (llvmpipe on CI): clear two halves to different colours
// and read them back, which proves the target, the row order and the read path.
TEST(OffscreenContext, ClearsAndReadsBackTopRowFirst) {
    std::string error;
    auto ctx = engine::OffscreenContext::Create(64, 32, &error);
    ASSERT_TRUE(ctx) << error;
    EXPECT_EQ(ctx->width(), 64);
    EXPECT_EQ(ctx->height(), 32);
    EXPECT_FALSE(ctx->renderer().empty());

    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL's y runs upwards: the scissored band is the top quarter of the picture.
    glEnable(GL_SCISSOR_TEST);
    // Rows 24 to 31 counted from the bottom are rows 0 to 7 of the returned picture. glClear
    // respects the scissor box, so the rest keeps the first colour.
    glScissor(0, 24, 64, 8);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    std::vector<std::uint8_t> px;
    ASSERT_TRUE(ctx->ReadPixels(px, &error)) << error;
    ASSERT_EQ(px.size(), 64u * 32u * 4u);
    // Pixel (10, 2) starts at byte (2 * 64 + 10) * 4 = 552.
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 64 + x) * 4]; };
    const std::uint8_t* top = at(10, 2);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[1], 0);
    EXPECT_EQ(top[2], 0);
    // Row 30 lies far outside the red band. With the rows upside down, this and the upper sample
    // would swap colours.
    const std::uint8_t* bottom = at(50, 30);
    // 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(bottom[0], 51, 1);
    EXPECT_NEAR(bottom[1], 102, 1);
    EXPECT_NEAR(bottom[2], 204, 1);
    EXPECT_EQ(bottom[3], 255);
}

TEST(OffscreenContext, MultisampledTargetResolvesOnRead) {
    std::string error;
    auto ctx = engine::OffscreenContext::Create(16, 16, &error, 4);
    ASSERT_TRUE(ctx) << error;
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<std::uint8_t> px;
    // Four samples per pixel have to be merged into one before the bytes can be read; the caller
    // does nothing extra for it.
    ASSERT_TRUE(ctx->ReadPixels(px, &error)) << error;
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[0], 0);
}

TEST(OffscreenContext, AutomaticMultisamplingSkipsSoftwareRasterisers) {
    for (const char* r : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
                          "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)"})
        EXPECT_TRUE(engine::OffscreenContext::IsSoftwareRenderer(r)) << r;
    for (const char* r : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600", "Mali-G78", ""})
        EXPECT_FALSE(engine::OffscreenContext::IsSoftwareRenderer(r)) << r;

    std::string error;
    auto ctx = engine::OffscreenContext::Create(16, 16, &error, engine::OffscreenContext::kAutoSamples);
    ASSERT_TRUE(ctx) << error;
    // The expected count follows the renderer actually in use, so the test holds both on a
    // software rasteriser (0) and on a GPU (4).
    EXPECT_EQ(ctx->samples(), engine::OffscreenContext::IsSoftwareRenderer(ctx->renderer()) ? 0 : 4)
        << ctx->renderer();
    std::vector<std::uint8_t> px;
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(ctx->ReadPixels(px, &error)) << error;
    EXPECT_EQ(px[2], 255);
}

TEST(OffscreenContext, RejectsImpossibleSizes) {
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {20000, 10}}) {
        // Fresh for each size, so a message from an earlier failure cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(engine::OffscreenContext::Create(w, h, &error)) << w << "x" << h;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
