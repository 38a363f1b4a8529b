#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/audio/AudioSource.h"
#include "framework/core/普通单例.h"

namespace gelhold {

// The audio manager: one music player and any number of short sound players,
// with the music and sound volumes kept in the preferences "音乐" and "音效".
class 音效 : public 普通单例<音效> {
public:
    音效();

    // The players live in the scene; these only watch them.
    Weak<AudioSource> 播放器;
    Weak<SceneObject> 播放器2;
    std::vector<Weak<AudioSource>> 音效列表;
    float 音乐音量 = 1;
    float 音效音量 = 1;

    // Start-up: makes the two player objects and reads (then writes back) the volumes.
    void 初始化();

    void 设置音量(float v);
    void 播放背景音乐(const std::string& 名称);
    void 暂停背景音乐();
    void 停止背景音乐();
    void 播放音效(const std::string& 名称, bool 循环, std::function<void(AudioSource&)> 事件 = {});
    void 停止音效(AudioSource* au);
    void 改变音效音量(float f);

    // What the screens call. Without a sound device they touch nothing, not
    // even the manager, so headless runs keep the same scene and loads.
    // The music, unless that music already plays (the title page and the
    // colony share one, which goes on from page to page).
    static void 换背景音乐(const std::string& 名称);
    // A short sound once, unless sound is switched off: then nothing plays.
    static void 播放一次(const std::string& 名称);

private:
    void 清理();
    SceneObject& 音乐对象();
    SceneObject& 音效对象();
};

}  // namespace gelhold
