/*
 * Brings the game up to its title page. start() prepares the save directory, audio and resources
 * in turn, and the title page's callback then continues in 首页已显示, which measures the screen and
 * shows the toast panel.
 */
#include "app/运行游戏.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "explore/gg.h"
#include "explore/礼品.h"
#include "framework/core/SystemErrorText.h"
#include "explore/首页.h"
#include "framework/storage/PersistentData.h"
#include "framework/services/Platform.h"
#include "framework/storage/Preferences.h"
#include "framework/panels/UI.h"
#include "framework/panels/提示.h"
#include "framework/audio/音效.h"
#include "model/资源.h"

namespace gelhold {

void 运行游戏::start() {
    资源::单例().gg = object().getComponent<gg>();
    const std::filesystem::path saves = PersistentData::root() / "vopra";
    // create_directories also returns false when the directory already exists, so only the error
    // code marks a failure.
    if (std::error_code error; !std::filesystem::create_directories(saves, error) && error)
        throw std::runtime_error(fmt::format("无法创建存档目录 {}：{}", saves.string(), systemErrorText(error.value())));
    音效::单例().初始化();
    资源::单例().初始化资源();
    礼品::检查设置();
    UI::单例().显示面板<首页>("UI/首页/首页", UI层级::底层, *this, [this](首页&) { 首页已显示(); });
}

void 运行游戏::首页已显示() {
    const Vec2 screen = Platform::installed() ? Platform::installed()->screenSize() : Vec2{1080, 2160};
    // The scale is relative to a screen twice as high as wide: 1080 × 2160 gives 1080 / (2160 ×
    // 0.5) = 1.
    宽度 = screen.y * 0.5f;
    高度 = screen.y;
    宽度缩放 = screen.x / (高度 * 0.5f);
    Preferences::instance().setFloat("宽度缩放", 宽度缩放);
    UI::单例().显示面板<提示>("UI/提示/提示", UI层级::弹层);
}

}  // namespace gelhold
