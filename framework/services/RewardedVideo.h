#pragma once

#include <string>

namespace gelhold {

// What a rewarded video is asked for.
struct RewardedVideoRequest {
    std::string unitId;
    int width = 1080;
    int height = 1920;
    std::string rewardName;
    int rewardAmount = 0;
    std::string userId;
    std::string mediaExtra;
    bool express = false;
    bool muted = true;
};

// The events of a rewarded video, always delivered on the main thread.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onLoaded() {}
    virtual void onVideoCached() {}
    virtual void onShown() {}
    virtual void onClosed() {}
    virtual void onVideoComplete() {}
    virtual void onRewardVerifyFailed() {}
    virtual void onRewardVerified(bool earned) { (void)earned; }
};

// A source of rewarded videos. Its work may run on threads of its own; it
// hands every event to the main thread (MainThreadQueue) before calling the
// listener.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual void load(const RewardedVideoRequest& request, RewardedVideoListener& listener) = 0;
    virtual bool ready() const = 0;
    virtual void show(RewardedVideoListener& listener) = 0;
};

}  // namespace gelhold
