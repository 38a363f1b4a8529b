// What one frame of a typical screen costs headless, at the canvas' full
// reference size with the software renderer: run the frame, draw it, flush.
//
//     bench_frame_cost [--screenshot=FILE] [benchmark flags]

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "framework/scene/Engine.h"
#include "framework/storage/PackagedResources.h"
#include "framework/scene/SceneObject.h"
#include "framework/core/Time.h"
#include "framework/platform/SdlDrawTarget.h"
#include "framework/platform/SdlPlatform.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"

namespace gelhold {
namespace {

constexpr std::string_view kBackground = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="2160">
<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="2160">
<stop offset="0" stop-color="#1b2a4a"/><stop offset="1" stop-color="#5a8f6a"/></linearGradient></defs>
<rect width="1080" height="2160" fill="url(#g)"/></svg>)svg";

constexpr std::string_view kStar = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">
<polygon points="24,2 30,18 47,18 33,28 38,45 24,35 10,45 15,28 1,18 18,18" fill="#fff6a0"/></svg>)svg";

constexpr std::string_view kButton = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="140">
<rect x="4" y="4" width="472" height="132" rx="40" fill="#f2c14e" stroke="#8a5a1c" stroke-width="6"/></svg>)svg";

// Makes the star twinkle: its opacity changes every frame.
class Twinkle : public Component {
public:
    explicit Twinkle(float phase) : phase_(phase) {}
    void update() override {
        phase_ += 0.1f;
        object().getComponent<CanvasGroup>()->setAlpha(0.55f + 0.45f * std::sin(phase_));
    }

private:
    float phase_;
};

SceneObject& placed(SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
    SceneObject& o = parent.addChild(std::move(name));
    o.rect.anchoredPosition = at;
    o.rect.sizeDelta = size;
    return o;
}

void addButton(SceneObject& canvas, const char* label, float y) {
    SceneObject& button = placed(canvas, label, {0, y}, {480, 140});
    button.addComponent<Image>().sprite = "基准/按钮";
    button.addComponent<Button>();
    SceneObject& caption = button.addChild("文本");
    caption.rect.anchorMin = {0, 0};
    caption.rect.anchorMax = {1, 1};
    caption.rect.sizeDelta = {0, 0};
    Text& text = caption.addComponent<Text>();
    text.text = label;
    text.fontSize = 52;
    text.color = {0.25f, 0.15f, 0.05f, 1};
}

// The title page, more or less: background, stars, four buttons, a toast.
void buildScene() {
    SceneObject& canvas = Scene::current().createRoot("画布");
    canvas.addComponent<Canvas>();
    SceneObject& back = canvas.addChild("背景");
    back.rect.anchorMin = {0, 0};
    back.rect.anchorMax = {1, 1};
    back.rect.sizeDelta = {0, 0};
    back.addComponent<Image>().sprite = "基准/背景";
    for (int i = 0; i < 30; ++i) {
        const Vec2 at{static_cast<float>((i * 137) % 1000 - 500), static_cast<float>((i * 251) % 2000 - 1000)};
        SceneObject& star = placed(canvas, "星星", at, {48, 48});
        star.addComponent<Image>().sprite = "基准/星星";
        star.addComponent<CanvasGroup>();
        star.addComponent<Twinkle>(static_cast<float>(i));
    }
    constexpr std::array labels{"开始游戏", "继续游戏", "设置", "加入群聊"};
    for (std::size_t i = 0; i < labels.size(); ++i) addButton(canvas, labels[i], -200.0f * static_cast<float>(i));
    SceneObject& toast = placed(canvas, "提示", {0, 600}, {800, 120});
    toast.addComponent<Image>().color = {0, 0, 0, 0.6f};
    Text& message = toast.addChild("文本").addComponent<Text>();
    message.object().rect.sizeDelta = {800, 120};
    message.text = "存档已保存<color=#7CFC00>（第3天）</color>";
    message.fontSize = 40;
    message.outlineColor = Color{0, 0, 0, 1};
}

class Resources {
public:
    Resources() : dir_(std::filesystem::temp_directory_path() / ("gelhold-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_ / u8"基准");
        write(u8"基准/背景.svg", kBackground);
        write(u8"基准/星星.svg", kStar);
        write(u8"基准/按钮.svg", kButton);
        PackagedResources::setRoot(dir_);
    }
    ~Resources() { std::filesystem::remove_all(dir_); }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

private:
    void write(const char8_t* name, std::string_view content) const {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::filesystem::path dir_;
};

std::filesystem::path g_screenshot;

void BM_TitleFrame(benchmark::State& state) {
    Resources resources;
    SdlPlatform platform({.headless = true, .audio = false});
    buildScene();
    const std::vector<InputEvent> noInput;
    // The first frame decodes the sprites and rasterises the labels.
    Engine::instance().frame(1.0f / 60, noInput, &platform.drawTarget());
    for (auto _ : state) {
        Engine::instance().frame(1.0f / 60, noInput, &platform.drawTarget());
        platform.present();
    }
    state.counters["text_rasterisations"] = static_cast<double>(platform.drawTarget().textRasterisations());
    if (!g_screenshot.empty()) platform.screenshot(g_screenshot);
    for (const auto& root : Scene::current().roots()) root->destroy();
    Scene::current().endFrame();
}
// Repetitions give the median (and spread) besides the mean.
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace gelhold

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg = argv[i]; arg.starts_with("--screenshot=")) gelhold::g_screenshot = arg.substr(13);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
