#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "framework/services/RewardedVideo.h"
#include "framework/scene/Routine.h"
#include "framework/panels/面板基类.h"

namespace gelhold {

// The desktop's rewarded videos: no network, no advertiser. Loading is done
// by a service thread of its own; "playing" shows an overlay of ours with a
// countdown and a close button. Closing before the countdown ends means the
// reward was not earned. Every event goes from the service thread to the
// main thread before it reaches the listener.
class 桌面激励视频 : public RewardedVideoService {
public:
    static constexpr const char* 界面 = "UI/广告/视频";

    // `seconds` is how long a video runs; 0 finishes it at once.
    explicit 桌面激励视频(float seconds);
    ~桌面激励视频() override;

    void load(const RewardedVideoRequest& request, RewardedVideoListener& listener) override;
    bool ready() const override { return cached_; }
    void show(RewardedVideoListener& listener) override;

    // From the overlay.
    void 播放完毕();
    void 关闭(bool watchedToEnd);

private:
    // Runs `event` on the service thread, which hands `deliver` to the main thread.
    void onServiceThread(std::function<void()> deliver);
    void serve(std::stop_token stop);

    float seconds_;
    bool cached_ = false;
    RewardedVideoListener* showing_ = nullptr;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> work_;
    std::jthread thread_;
};

// The overlay that plays a desktop video.
class 视频界面 : public 面板基类 {
public:
    桌面激励视频* 服务 = nullptr;
    float 剩余 = 0;
    bool 看完 = false;
    // A video without running time has nothing to watch and closes itself.
    bool 自动关闭 = false;

    void 播放(桌面激励视频& service, float seconds);
    std::string 返回按钮() const override { return "关闭"; }
    void 点击(const std::string& 名称) override;

private:
    Routine 倒计时();
    void 显示剩余();
};

}  // namespace gelhold
