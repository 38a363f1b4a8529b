// Escape, the back key and Enter: from SDL's queue through the frame loop to
// the button of the panel on top that each stands for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "framework/panels/UI.h"
#include "framework/panels/提示.h"
#include "framework/platform/SdlPlatform.h"
#include "framework/platform/SyntheticEvents.h"
#include "framework/scene/Engine.h"
#include "framework/storage/PackagedResources.h"
#include "framework/ui/Button.h"
#include "framework/ui/ComponentRegistry.h"
#include "framework/ui/Templates.h"
#include "引擎夹具.h"

namespace gelhold {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Kind = InputEvent::Kind;

// A dialog as the game's are: "关" closes it, "好" confirms. Every button
// that reaches one is written down as "<panel> <button>".
class 对话框 : public 面板基类 {
public:
    // One log for both dialogs, so a test sees which panel got a button and in what order. It is
    // static and outlives a test, so SetUp clears it.
    static inline std::vector<std::string> 日志;

    std::string 返回按钮() const override { return "关"; }
    std::string 确认按钮() const override { return "好"; }
    void 点击(const std::string& 名称) override {
        日志.push_back(名字() + " " + 名称);
        // The object's name is the path the panel was shown under, which is what hiding it asks
        // for.
        if (名称 == "关") UI::单例().隐藏面板(object().name());
    }

private:
    // The part after the last slash: "UI/按键/上" gives "上". Without a slash, rfind gives npos,
    // adding 1 wraps to 0, and the whole name is kept.
    std::string 名字() const { return object().name().substr(object().name().rfind('/') + 1); }
};

// A panel that names a back button its template lacks.
class 缺按钮面板 : public 面板基类 {
public:
    std::string 返回按钮() const override { return "没有"; }
};

const std::string k下 = "UI/按键/下", k上 = "UI/按键/上", k缺 = "UI/按键/缺";
const std::string k无返回 = "UI/测试/面板", k提示 = "UI/提示/提示";

// Both dialogs fill the canvas and catch every tap; "盖" (hidden at first)
// lies over both buttons.
std::string dialogTemplate() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<object name="对话框" anchor="stretch">
  <component class="对话框"/>
  <image/>
  <object name="关" anchor="top-right" pos="-20,-20" size="100,100"><image/><button/></object>
  <object name="好" anchor="bottom" pos="0,100" size="300,100"><image/><button/></object>
  <object name="盖" anchor="stretch" active="false"><image/></object>
</object>)";
}

// The fixture templates and, beside them, the ones above, in a directory of the test's.
class 按键Test : public 引擎测试 {
protected:
    void SetUp() override {
        // The base class points the resources at the fixtures, so it has to run before setRoot
        // below turns them to this test's directory.
        引擎测试::SetUp();
        ComponentRegistry::instance().add<对话框>("对话框");
        ComponentRegistry::instance().add<缺按钮面板>("缺按钮面板");
        using std::filesystem::copy_options;
        // Overwriting lets the copy succeed even if a directory of the same name was left behind.
        std::filesystem::copy(GELHOLD_TEST_FIXTURES, dir_, copy_options::recursive | copy_options::overwrite_existing);
        std::filesystem::create_directories(dir_ / "UI" / "按键");
        write("UI/按键/下.xml", dialogTemplate());
        write("UI/按键/上.xml", dialogTemplate());
        write("UI/按键/缺.xml", R"(<object name="缺" anchor="stretch"><component class="缺按钮面板"/><image/></object>)");
        PackagedResources::setRoot(dir_);
        对话框::日志.clear();
    }
    void TearDown() override {
        // The base class still runs frames while it hides the panels, so the directory stays in
        // place until that is done, and the root is turned away from it before it is deleted.
        引擎测试::TearDown();
        PackagedResources::setRoot(GELHOLD_TEST_FIXTURES);
        std::filesystem::remove_all(dir_);
    }

    // One frame that gets the key.
    static void press(Kind key) { Engine::instance().frame(1.0f / 60, {InputEvent{key, {}, 0, {}}}, nullptr); }

private:
    void write(const std::string& name, const std::string& text) const {
        // The name is UTF-8 with Chinese characters; passing it as char8_t gives the right file
        // name whatever the platform's narrow encoding is.
        std::ofstream(dir_ / std::filesystem::path(std::u8string(name.begin(), name.end()))) << text;
    }

    const std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                       ("gelhold-keys-" + std::to_string(getpid()));
};

// The result is dereferenced unchecked, so the panel must have been shown, and a frame run, before
// this or button is called.
面板基类& panel(const std::string& path) { return *UI::单例().获取面板<面板基类>(path); }
Button& button(const std::string& path, const std::string& name) { return *panel(path).获取UI<Button>(name); }

template <class T = 对话框>
void show(const std::string& path, UI层级 layer) {
    UI::单例().显示面板<T>(path, layer);
}

struct 按键情形 {
    const char* what;
    std::function<void()> setUp;  // ends with every panel started, unless the case is about one that is not
    std::vector<Kind> keys;       // one a frame
    std::vector<std::string> pressed;
};

// GoogleTest prints a parameter with this operator when a case fails; without it the output would
// be raw bytes.
std::ostream& operator<<(std::ostream& out, const 按键情形& c) { return out << c.what; }

class 按键分派 : public 按键Test, public ::testing::WithParamInterface<按键情形> {};

TEST_P(按键分派, PressesTheButtonOfThePanelOnTopAsATapWould) {
    const 按键情形& c = GetParam();
    c.setUp();
    // Each key gets a frame of its own, so the first Back has closed the upper dialog before the
    // second one looks for the panel on top.
    for (Kind key : c.keys) press(key);
    EXPECT_THAT(对话框::日志, ElementsAreArray(c.pressed)) << c.what;
}

// The usual start: 下 on the bottom layer and 上 above it. The first frame brings the panels in and
// the second starts them; before that they ignore keys.
void twoDialogs() {
    show(k下, UI层级::底层);
    show(k上, UI层级::中层);
    引擎测试::帧(2);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, 按键分派,
    ::testing::Values(
        按键情形{"Escape closes the panel on top, the next one the panel beneath", twoDialogs, {Kind::Back, Kind::Back},
                 {"上 关", "下 关"}},
        按键情形{"the layer decides what is on top, not the order of showing",
                 [] {
                     // Shown in the reverse order of twoDialogs, with the same layers and
                     // therefore the same panel on top.
                     show(k上, UI层级::中层);
                     show(k下, UI层级::底层);
                     引擎测试::帧(2);
                 },
                 {Kind::Back},
                 {"上 关"}},
        按键情形{"a panel on top without a back button keeps Escape from the ones beneath",
                 [] {
                     show(k下, UI层级::底层);
                     // This panel names neither a back nor a confirm button, so it takes both keys
                     // and does nothing with them; the dialog beneath must not log one.
                     show<测试面板>(k无返回, UI层级::中层);
                     引擎测试::帧(2);
                 },
                 {Kind::Back, Kind::Submit},
                 {}},
        按键情形{"toasts, which take no taps, let keys by",
                 [] {
                     show(k下, UI层级::底层);
                     // The toast layer lies above the dialog and is still passed over when the
                     // panel on top is looked for.
                     show<提示>(k提示, UI层级::弹层);
                     引擎测试::帧(2);
                 },
                 {Kind::Back},
                 {"下 关"}},
        按键情形{"a back button that is not interactable takes no key, and nothing beneath does",
                 [] {
                     twoDialogs();
                     // The dialog beneath has a working 关, so an empty log also shows that the key
                     // did not fall through to it.
                     button(k上, "关").interactable = false;
                 },
                 {Kind::Back},
                 {}},
        按键情形{"a covered button takes no key",
                 [] {
                     twoDialogs();
                     // The cover's image fills the panel and comes after both buttons in the
                     // template, so a tap would hit it first; the keys have to respect that too.
                     panel(k上).object().find("盖")->setActive(true);
                     引擎测试::帧();
                 },
                 {Kind::Back, Kind::Submit},
                 {}},
        按键情形{"a panel that has not started ignores keys as it ignores taps",
                 [] {
                     show(k下, UI层级::底层);
                     引擎测试::帧(2);
                     show(k上, UI层级::中层);
                     // One frame only: the upper panel is there but not started, while the lower
                     // one is. The key is neither answered by the first nor handed down to the
                     // second.
                     引擎测试::帧();
                 },
                 {Kind::Back},
                 {}},
        按键情形{"Enter presses the confirm button", twoDialogs, {Kind::Submit}, {"上 好"}},
        按键情形{"Enter leaves a confirm button that is not interactable alone",
                 [] {
                     twoDialogs();
                     button(k上, "好").interactable = false;
                 },
                 {Kind::Submit},
                 {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(按键Test, AKeyAnswersTheButtonItPressedOrNothing) {
    show(k上, UI层级::底层);
    帧();
    ASSERT_NE(UI::单例().获取面板<对话框>(k上), nullptr);
    // Asked directly instead of through a frame, because the answer tells which object was
    // pressed; null stands for none.
    EXPECT_EQ(UI::单例().按下返回键(), nullptr) << "the panel has not started";
    帧();
    // No frame follows before the log is checked, so the click reaches the panel during the call
    // itself.
    EXPECT_EQ(UI::单例().按下确认键(), &button(k上, "好").object());
    EXPECT_THAT(对话框::日志, ElementsAreArray({"上 好"}));
}

TEST_F(按键Test, ABackButtonMissingFromTheTemplateIsAnErrorNamingBoth) {
    show<缺按钮面板>(k缺, UI层级::底层);
    帧(2);
    try {
        // Showing and starting the panel passed without complaint; the missing button is noticed
        // only when the key asks for it, and the error comes out of the frame.
        press(Kind::Back);
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        // The panel's path and the button's name both have to be in the message, so that its
        // reader knows which template lacks what.
        EXPECT_THAT(e.what(), HasSubstr(k缺));
        EXPECT_THAT(e.what(), HasSubstr("没有"));
    }
}

// The keys as SDL reports them, through the platform's input and the frame loop.
struct 键盘情形 {
    const char* what;
    // Runs once the panel has started, and only puts events into SDL's queue; the test then polls
    // them and hands them to a frame.
    std::function<void()> send;
    std::vector<std::string> pressed;
};

std::ostream& operator<<(std::ostream& out, const 键盘情形& c) { return out << c.what; }

class 键盘 : public 按键Test, public ::testing::WithParamInterface<键盘情形> {
protected:
    void SetUp() override {
        按键Test::SetUp();
        // No window and no sound device, so the cases also run on a machine without a display.
        SdlPlatformOptions options;
        options.headless = true;
        options.audio = false;
        platform_ = std::make_unique<SdlPlatform>(options);
        platform_->pollInput();  // whatever SDL queued at start-up
    }
    void TearDown() override {
        // The panels are hidden and the last frames run while the platform still exists; only then
        // is it shut down.
        按键Test::TearDown();
        platform_.reset();
    }

    std::unique_ptr<SdlPlatform> platform_;
};

TEST_P(键盘, ReachesThePanelOnTop) {
    const 键盘情形& c = GetParam();
    show(k上, UI层级::底层);
    帧(2);
    c.send();
    // The whole queue is polled into a single frame, so the events of a case are handled together
    // and in the order they were sent.
    Engine::instance().frame(1.0f / 60, platform_->pollInput(), nullptr);
    EXPECT_THAT(对话框::日志, ElementsAreArray(c.pressed)) << c.what;
}

namespace sy = synthetic;

INSTANTIATE_TEST_SUITE_P(
    Keys, 键盘,
    ::testing::Values(键盘情形{"Escape", [] { sy::keyDown(sy::Key::Escape); }, {"上 关"}},
                      键盘情形{"a phone's back key", [] { sy::keyDown(sy::Key::AcBack); }, {"上 关"}},
                      键盘情形{"Return", [] { sy::keyDown(sy::Key::Return); }, {"上 好"}},
                      键盘情形{"the keypad's Enter", [] { sy::keyDown(sy::Key::KeypadEnter); }, {"上 好"}},
                      键盘情形{"while an input method composes, Enter and Escape stay with it until it commits",
                               [] {
                                   // Opens a composition, so the Return and Escape that follow
                                   // belong to the input method.
                                   sy::textEditing("shi");
                                   sy::keyDown(sy::Key::Return);
                                   sy::keyDown(sy::Key::Escape);
                                   // The committed text ends the composition. Of the three keys
                                   // only the Return after it gets through, which gives the single
                                   // "上 好".
                                   sy::textInput("是");
                                   sy::keyDown(sy::Key::Return);
                               },
                               {"上 好"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace gelhold
