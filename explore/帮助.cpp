#include "explore/帮助.h"

#include "framework/storage/Preferences.h"
#include "framework/panels/UI.h"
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
    Preferences::instance().setFloat("音乐", f);
    if (auto* label = 获取UI<Text>("0")) label->text = std::string("音乐：") + (f == 1 ? "开" : "关");
}

void 帮助::更新音效(float f) {
    Preferences::instance().setFloat("音效", f);
    if (auto* label = 获取UI<Text>("1")) label->text = std::string("音效：") + (f == 1 ? "开" : "关");
}

}  // namespace gelhold
