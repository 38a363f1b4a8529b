#pragma once

#include <memory>
#include <string>

#include "framework/services/RewardedVideo.h"
#include "framework/scene/SceneObject.h"
#include "model/激励广告.h"

namespace gelhold {

class Text;

// The rewarded-video glue: asks the video service for a video, shows it once
// it is cached, and hands a verified reward to the screen that asked for it.
class gg : public Component, public RewardedVideoListener, public 激励广告 {
public:
    // Who gets the reward: one of 激励广告's reward kinds.
    int 奖励类型 = 解锁存档;
    bool 加载广告中 = false;
    RewardedVideoService* mAdManager = nullptr;
    static inline bool rewardVideoAdLoadSuccess = false;
    Text* 文本 = nullptr;

    // The service this glue talks to; the start-up object owns it.
    void 设置服务(std::unique_ptr<RewardedVideoService> service);

    void 播放广告(int v) override;
    void LoadNormalRewardAdV();
    void LoadRewardAd(const std::string& unitID, bool getExpress);
    void ShowRewardAd();

    void onVideoCached() override;
    bool 播放中() const override { return 视频播放中; }

    void onShown() override { rewardVideoAdLoadSuccess = false; }
    void onClosed() override {
        rewardVideoAdLoadSuccess = false;
        视频播放中 = false;
    }
    void onVideoComplete() override;
    void onRewardVerifyFailed() override;
    void onRewardVerified(bool earned) override;

private:
    std::unique_ptr<RewardedVideoService> service_;
    // From the moment a video is handed to the service until it closes: one
    // video at a time, and the game stands still under it.
    bool 视频播放中 = false;
};

}  // namespace gelhold
