// Renders the RenderTest scene through the real binary (`hexpile shot`, GL ES on llvmpipe) and
// checks the picture: the board, every showcase stack's top colour and the screen bar are where
// the scene's own camera says they are.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestTemp.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "content/RenderTestScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "stb_image.h"

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // Mean colour of a 5x5 patch around a screen point (origin bottom-left, like the camera).
    Color At(Vector3 screen) const {
        const int cx = static_cast<int>(std::lround(screen.x)),
                  cy = h - 1 - static_cast<int>(std::lround(screen.y));
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                r += p[0], g += p[1], b += p[2], ++n;
            }
        return n ? Color{r / n / 255, g / n / 255, b / n / 255, 1} : Color{};
    }
};

float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

int Nearest(Color c, const std::vector<Color>& options) {
    int best = 0;
    for (size_t i = 1; i < options.size(); ++i)
        if (Distance(c, options[i]) < Distance(c, options[static_cast<size_t>(best)]))
            best = static_cast<int>(i);
    return best;
}

class ShotSmoke : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const auto dir =
            std::filesystem::temp_directory_path() / ("hexpile-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path_ = (dir / "rendertest.png").string();
        const std::string cmd = GpuChildEnv() + std::string(HEXPILE_BINARY) +
                                " shot --scene RenderTest --frames 6 --size " + std::to_string(kW) + "x" +
                                std::to_string(kH) + " --out " + path_ + " > " + (dir / "log.txt").string() +
                                " 2>&1";
        status_ = std::system(cmd.c_str());
        int n = 0;
        if (unsigned char* data = stbi_load(path_.c_str(), &pic_.w, &pic_.h, &n, 4)) {
            pic_.px.assign(data, data + static_cast<size_t>(pic_.w) * pic_.h * 4);
            stbi_image_free(data);
        }
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void SetUp() override {
        ASSERT_EQ(status_, 0) << "hexpile shot failed; see the log beside " << path_;
        ASSERT_EQ(pic_.w, kW);
        ASSERT_EQ(pic_.h, kH);
        // The same scene in-process (no GPU) tells where things are on screen.
        Camera::SetScreenSize(kW, kH);
        content::BuildRenderTestScene(e_);
        cam_ = Camera::main();
        ASSERT_NE(cam_, nullptr);
    }
    void CheckNotBlank();
    void CheckStackTops();
    void CheckBoardAndBackground();
    void CheckBar();
    static std::filesystem::path dir_;
    static std::string path_;
    static int status_;
    static Picture pic_;
    Engine e_;
    Camera* cam_ = nullptr;
};
std::filesystem::path ShotSmoke::dir_;
std::string ShotSmoke::path_;
int ShotSmoke::status_ = -1;
Picture ShotSmoke::pic_;

}  // namespace

void ShotSmoke::CheckNotBlank() {
    // Count coarse colour buckets: a blank or single-colour frame has one or two.
    std::vector<bool> seen(512, false);
    int buckets = 0;
    for (size_t i = 0; i < pic_.px.size(); i += 4) {
        const int k = (pic_.px[i] >> 5) << 6 | (pic_.px[i + 1] >> 5) << 3 | (pic_.px[i + 2] >> 5);
        if (!seen[static_cast<size_t>(k)]) seen[static_cast<size_t>(k)] = true, ++buckets;
    }
    EXPECT_GT(buckets, 40);
}

void ShotSmoke::CheckStackTops() {
    const auto& palette = content::RenderTestPalette();
    std::vector<Color> options(palette.begin(), palette.end());
    int checked = 0;
    for (GameObject* root : e_.roots()) {
        if (root->name() != "Board") continue;
        for (int i = 0; i < root->transform().childCount(); ++i) {
            GameObject& stack = root->transform().GetChild(i)->gameObject();
            if (stack.name().rfind("Stack ", 0) != 0 || stack.transform().childCount() == 0) continue;
            const Transform& top = *stack.transform().GetChild(stack.transform().childCount() - 1);
            const Color want = top.gameObject().GetComponent<MeshRenderer>()->color();
            // Beside the centre of the top face, away from symbols and labels drawn on some tops.
            const Vector3 p = top.position() + Vector3{0.55f, 0.1f, 0};
            const Color got = pic_.At(cam_->WorldToScreenPoint(p));
            const int nearest = Nearest(got, options);
            EXPECT_EQ(options[static_cast<size_t>(nearest)], want)
                << stack.name() << ": top " << want.ToString() << " drawn as " << got.ToString();
            EXPECT_LT(Distance(got, want), 0.25f) << stack.name();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 12);
}

void ShotSmoke::CheckBoardAndBackground() {
    // The background runs from the camera's colour at the top to a lighter shade at the bottom.
    const Color top = cam_->backgroundColor();
    const Color bottom = Color::Lerp(top, Color::white, 0.55f);
    const std::vector<Color> options = {content::RenderTestCellColor(), top, bottom};
    for (int cell : {2, 8, 20, 24, 33}) {
        GameObject* board = nullptr;
        for (GameObject* r : e_.roots())
            if (r->name() == "Board") board = r;
        ASSERT_NE(board, nullptr);
        Transform* c = board->transform().Find("Cell " + std::to_string(cell));
        ASSERT_NE(c, nullptr);
        const Color got = pic_.At(cam_->WorldToScreenPoint(c->position() + Vector3{0, 0.22f, 0}));
        EXPECT_EQ(Nearest(got, options), 0) << "cell " << cell << " drawn as " << got.ToString();
    }
    // Between the board and the bar lies the background.
    const Color bg = pic_.At({kW * 0.5f, kH * 0.22f, 0});
    EXPECT_NE(Nearest(bg, options), 0) << bg.ToString();
}

void ShotSmoke::CheckBar() {
    // The bar's panel, between the first two buttons, near its top edge.
    const float barTop = kH * 0.03f * kW / kH + kH * content::kRenderTestBarHeightFraction;
    const Color got = pic_.At({kW * 0.5f, barTop - kH * 0.012f, 0});
    EXPECT_LT(Distance(got, content::RenderTestBarColor()), 0.08f) << got.ToString();
}

// One picture, every check (each run of `shot` costs seconds under the sanitizers).
TEST_F(ShotSmoke, RenderTestPictureShowsTheScene) {
    {
        SCOPED_TRACE("not blank");
        CheckNotBlank();
    }
    {
        SCOPED_TRACE("stack tops");
        CheckStackTops();
    }
    {
        SCOPED_TRACE("board and background");
        CheckBoardAndBackground();
    }
    {
        SCOPED_TRACE("screen bar");
        CheckBar();
    }
}

namespace {

// Largest resident size of the waited-for children so far, in KB.
long ChildrenPeakKb() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_maxrss;
}

// A shot of many frames must not hold more memory than one of few: each frame is finished
// before the next one starts, not queued in the GL until the picture is read.
TEST(ShotMemory, StaysFlatHoweverManyFramesAreShot) {
    const auto dir = TestTempPath("shot-memory");
    std::filesystem::create_directories(dir);
    // Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB, which would
    // read as growth: the children free at once (the option means nothing to other builds).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = std::string("env ASAN_OPTIONS='") +
                            (asan ? std::string(asan) + ":" : std::string()) +
                            "detect_leaks=0:quarantine_size_mb=0' ";
    auto shot = [&](int frames) {
        const std::string cmd = env + std::string(HEXPILE_BINARY) +
                                " shot --scene RenderTest --size 540x960 --frames " + std::to_string(frames) +
                                " --out " + (dir / "m.png").string() + " > " + (dir / "log.txt").string() +
                                " 2>&1";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(shot(10), 0);
    const long few = ChildrenPeakKb();
    ASSERT_EQ(shot(130), 0);
    const long many = ChildrenPeakKb();
    EXPECT_LT(many - few, 12 * 1024) << "10 frames: " << few << " KB at most, 130 frames: " << many << " KB";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
