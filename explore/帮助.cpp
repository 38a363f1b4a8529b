#include "explore/帮助.h"

#include "framework/audio/音效.h"
#include "framework/storage/Preferences.h"
#include "framework/panels/UI.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"

namespace gelhold {

namespace {
float stored(const char* key) { return Preferences::instance().getFloat(key, 1); }
}  // namespace

void 帮助::初始化() {
    更新音乐(stored("音乐"));
    更新音效(stored("音效"));
}

void 帮助::点击(const std::string& 名称) {
    if (名称 == "0") 更新音乐(stored("音乐") == 0 ? 1.0f : 0.0f);
    else if (名称 == "1") 更新音效(stored("音效") == 0 ? 1.0f : 0.0f);
    else if (名称 == "2") UI::单例().隐藏面板(object().name());
}

void 帮助::更新音乐(float f) {
    音效::单例().设置音量(f);
    显示开关("0", "音乐：", f);
}

void 帮助::更新音效(float f) {
    音效::单例().改变音效音量(f);
    显示开关("1", "音效：", f);
}

// The button and its label share the name: the image is the button's, the text its label's.
void 帮助::显示开关(const std::string& 名称, const char* 标签, float f) {
    const bool on = f == 1;
    if (auto* label = 获取UI<Text>(名称)) label->text = std::string(标签) + (on ? "开" : "关");
    if (auto* image = 获取UI<Image>(名称)) image->sprite = on ? 开 : 关;
}

}  // namespace gelhold
