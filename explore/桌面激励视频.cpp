/*
 * Imitates a video service by sending each event through a worker thread and back to the main
 * thread. load() reports a cached video, show() opens the overlay, and the overlay reports the end
 * of its countdown and its closing. The mutex guards only the job queue; the other state changes
 * in calls and deliveries on the main thread.
 */
#include "explore/桌面激励视频.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/panels/界面工具.h"
#include "framework/scene/MainThreadQueue.h"
#include "framework/core/Time.h"
#include "framework/panels/UI.h"

namespace gelhold {

// thread_ is declared last, so the queue, mutex and condition variable exist before the worker
// starts and outlive its join.
桌面激励视频::桌面激励视频(float seconds)
    : seconds_(seconds), thread_([this](std::stop_token stop) { serve(stop); }) {}

桌面激励视频::~桌面激励视频() {
    thread_.request_stop();
    wake_.notify_all();
}

void 桌面激励视频::serve(std::stop_token stop) {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            // After a stop request the wait returns false only when the queue is empty, so jobs
            // already queued still run first.
            if (!wake_.wait(lock, stop, [this] { return !work_.empty(); })) return;
            job = std::move(work_.front());
            work_.pop_front();
        }
        job();
    }
}

void 桌面激励视频::onServiceThread(std::function<void()> deliver) {
    // Announced before the job is queued, so the worker cannot post an event that was not yet
    // expected.
    MainThreadQueue::instance().expect();
    {
        std::lock_guard lock(mutex_);
        work_.push_back([deliver = std::move(deliver)] { MainThreadQueue::instance().post(deliver, true); });
    }
    wake_.notify_one();
}

void 桌面激励视频::load(const RewardedVideoRequest&, RewardedVideoListener& listener) {
    onServiceThread([this, &listener] {
        listener.onLoaded();
        // Set before the listener hears of it, because gg shows the video from inside
        // onVideoCached() and checks ready() first.
        cached_ = true;
        listener.onVideoCached();
    });
}

void 桌面激励视频::show(RewardedVideoListener& listener) {
    cached_ = false;
    showing_ = &listener;
    onServiceThread([this, &listener] {
        listener.onShown();
        // The service outlives every panel: its owner was made before the canvas and goes after it.
        UI::单例().显示面板<视频界面>(界面, UI层级::弹层, [this](视频界面& v) { v.播放(*this, seconds_); });
    });
}

void 桌面激励视频::播放完毕() {
    onServiceThread([this] {
        if (showing_) showing_->onVideoComplete();
    });
}

void 桌面激励视频::关闭(bool watchedToEnd) {
    onServiceThread([this, watchedToEnd] {
        // Taking the listener out makes a second close find null, so one showing reports its
        // reward at most once.
        RewardedVideoListener* listener = std::exchange(showing_, nullptr);
        if (listener == nullptr) return;
        listener->onClosed();
        listener->onRewardVerified(watchedToEnd);
    });
}

void 视频界面::播放(桌面激励视频& service, float seconds) {
    服务 = &service;
    剩余 = seconds;
    自动关闭 = seconds <= 0;
    显示剩余();
    startRoutine(倒计时());
}

void 视频界面::显示剩余() {
    // Rounds up, so 2.3 seconds left reads as 3.
    if (获取对象.contains("倒计时"))
        设文本(对象("倒计时"), "", 看完 ? "奖励已获得，可以关闭" : fmt::format("{} 秒后获得奖励", static_cast<int>(std::ceil(剩余))));
}

Routine 视频界面::倒计时() {
    while (剩余 > 0) {
        co_await nextFrame();
        剩余 -= Time::deltaTime();
        显示剩余();
    }
    看完 = true;
    显示剩余();
    // Must come before 点击, which clears 服务 and asks for this object's destruction; nothing may
    // follow that.
    服务->播放完毕();
    if (自动关闭) 点击("关闭");
}

void 视频界面::点击(const std::string&) {
    if (服务 != nullptr) std::exchange(服务, nullptr)->关闭(看完);
    // A video without running time closes from the step that showed it,
    // before the panel table holds it: the object goes all the same.
    UI::单例().隐藏面板(object().name());
    object().destroy();
}

}  // namespace gelhold
