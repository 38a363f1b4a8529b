/*
 * Manages one music player and a list of short sounds, both started through deferred loads that
 * set clip, loop and volume on completion. A finished sound is noticed by a sweep run from the
 * update event, which destroys its object and drops its entry. The music source is never put in
 * that list, so the sweep leaves it alone.
 */
#include "framework/audio/音效.h"

#include <algorithm>

#include "framework/scene/AsyncLoads.h"
#include "framework/storage/Preferences.h"
#include "framework/scene/monom.h"

namespace gelhold {

音效::音效() { monom::单例().添加更新事件(回调<>(+[] { 音效::单例().清理(); })); }

SceneObject& 音效::音乐对象() {
    // Made on first use and again if the watched player has gone, so callers always get a live
    // object.
    if (!播放器) {
        SceneObject& o = Scene::current().createRoot("音乐播放器");
        o.keepAcrossScenes();
        播放器 = o.addComponent<AudioSource>();
    }
    return 播放器.get()->object();
}

SceneObject& 音效::音效对象() {
    if (!播放器2) {
        SceneObject& o = Scene::current().createRoot("音效播放器");
        o.keepAcrossScenes();
        播放器2 = o;
    }
    return *播放器2.get();
}

void 音效::初始化() {
    音乐对象();
    音效对象();
    Preferences& p = Preferences::instance();
    音乐音量 = p.getFloat("音乐", 1);
    音效音量 = p.getFloat("音效", 1);
    // Written back so that both keys exist after the first start, holding the default of 1.
    p.setFloat("音乐", 音乐音量);
    p.setFloat("音效", 音效音量);
}

void 音效::设置音量(float v) {
    音乐音量 = v;
    Preferences::instance().setFloat("音乐", v);
    if (AudioSource* music = 播放器.get()) music->setVolume(v);
}

void 音效::播放背景音乐(const std::string& 名称) {
    AudioSource& music = *音乐对象().getComponent<AudioSource>();
    AsyncLoads::instance().request(music, [this, &music, 名称] {
        music.clip = 名称;
        music.loop = true;
        // Read when the load completes, not when it was requested, so a volume changed in between
        // still applies.
        music.volume = 音乐音量;
        music.play();
    });
}

void 音效::暂停背景音乐() {
    if (AudioSource* music = 播放器.get()) music->pause();
}

void 音效::停止背景音乐() {
    if (AudioSource* music = 播放器.get()) music->stop();
}

void 音效::播放音效(const std::string& 名称, bool 循环, std::function<void(AudioSource&)> 事件) {
    // Each sound plays on an object of its own under "音效播放器", removed when it ends.
    AudioSource& source = 音效对象().addChild("音效").addComponent<AudioSource>();
    AsyncLoads::instance().request(source, [this, &source, 名称, 循环, 事件] {
        source.clip = 名称;
        source.loop = 循环;
        source.volume = 音效音量;
        source.play();
        // Listed only after play: the sweep drops whatever is not playing, so an earlier entry
        // could be removed before it was heard.
        音效列表.push_back(source);
        if (事件) 事件(source);
    });
}

void 音效::停止音效(AudioSource* au) {
    const auto it = std::find_if(音效列表.begin(), 音效列表.end(), [au](const Weak<AudioSource>& s) { return s.is(au); });
    // A source that is not listed, such as one already swept, is left untouched.
    if (it == 音效列表.end()) return;
    音效列表.erase(it);
    au->stop();
    au->object().destroy();
}

void 音效::改变音效音量(float f) {
    音效音量 = f;
    Preferences::instance().setFloat("音效", f);
    // Sounds still loading are not in the list; they pick up the new volume when they complete.
    for (const Weak<AudioSource>& s : 音效列表)
        if (AudioSource* source = s.get()) source->setVolume(f);
}

void 音效::换背景音乐(const std::string& 名称) {
    // Tested before the manager is fetched, because fetching it may construct it and register its
    // update event.
    if (AudioDevice::installed() == nullptr) return;
    音效& m = 单例();
    // The same clip when stopped or paused does not count as playing and is requested again.
    if (const AudioSource* music = m.播放器.get(); music != nullptr && music->clip == 名称 && music->isPlaying()) return;
    m.播放背景音乐(名称);
}

void 音效::播放一次(const std::string& 名称) {
    if (AudioDevice::installed() == nullptr || 单例().音效音量 <= 0) return;
    单例().播放音效(名称, false);
}

// Sounds that finished, or went with their scene, are let go, last first.
void 音效::清理() {
    // Walking backwards keeps the remaining indexes valid after an erase: with three entries the
    // order is 2, 1, 0, and removing 2 moves neither of the others. The test comes before the
    // decrement, so an empty list ends at once without wrapping the unsigned index.
    for (std::size_t i = 音效列表.size(); i-- > 0;) {
        AudioSource* source = 音效列表[i].get();
        if (source != nullptr && source->isPlaying()) continue;
        // A null source has already gone with its object, so only its entry is left to drop.
        if (source != nullptr) source->object().destroy();
        音效列表.erase(音效列表.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace gelhold
