#include "explore/gg.h"

#include "battle/战斗.h"

#include "explore/广告.h"
#include "explore/选择存档.h"
#include "framework/audio/音效.h"
#include "framework/audio/音频名.h"
#include "framework/core/Log.h"
#include "framework/storage/Settings.h"
#include "framework/panels/UI.h"
#include "framework/services/提示接收者.h"
#include "model/存档.h"
#include "model/资源.h"

namespace gelhold {

namespace {
void 调试输出(const std::string& line) { Log::write("调试输出：" + line); }
}  // namespace

void gg::设置服务(std::unique_ptr<RewardedVideoService> service) {
    service_ = std::move(service);
    mAdManager = nullptr;
}

void gg::播放广告(int v) {
    // A second request while one video loads or plays would show two videos at once.
    if (!加载广告中 && !视频播放中) {
        加载广告中 = true;
        奖励类型 = v;
        LoadNormalRewardAdV();
    }
    显示提示("正在加载广告视频,请稍等几秒");
}

void gg::LoadNormalRewardAdV() { LoadRewardAd(Settings::instance().get("激励视频广告位"), false); }

void gg::LoadRewardAd(const std::string& unitID, bool getExpress) {
    调试输出("开始缓存视频");
    if (mAdManager == nullptr) mAdManager = service_.get();
    if (mAdManager == nullptr) return;
    RewardedVideoRequest request;
    request.unitId = unitID;
    request.width = 1080;
    request.height = 1920;
    request.rewardName = "金币";
    request.rewardAmount = 3;
    request.userId = "user123";
    request.mediaExtra = "media_extra";
    request.express = getExpress;
    request.muted = true;
    mAdManager->load(request, *this);
}

void gg::ShowRewardAd() {
    if (rewardVideoAdLoadSuccess && mAdManager != nullptr && mAdManager->ready()) {
        视频播放中 = true;
        mAdManager->show(*this);
        rewardVideoAdLoadSuccess = false;
        return;
    }
    调试输出("没有可以播放的视频");
    显示提示("请先加载广告或等广告加载完成");
}

void gg::onVideoCached() {
    显示提示("缓存视频广告完成");
    rewardVideoAdLoadSuccess = true;
    加载广告中 = false;
    ShowRewardAd();
}

void gg::onVideoComplete() { 显示提示("奖励广告完成"); }

void gg::onRewardVerifyFailed() { 显示提示("奖励广告失败"); }

void gg::onRewardVerified(bool earned) {
    if (!earned) {
        显示提示("奖励广告未播放完成,无法获得奖励");
        return;
    }
    音效::播放一次(音频名::奖励);
    UI& ui = UI::单例();
    switch (奖励类型) {
        // The screen that asked may have been closed by a quick tap before
        // the video covered it; what was earned is paid all the same.
        case 解锁存档:
            if (auto* p = ui.获取面板<选择存档>("UI/存档/选择存档"))
                p->ggb();
            else
                选择存档::解锁存档();
            break;
        case 精华奖励:
        case 宝石奖励:
            if (auto* p = ui.获取面板<广告>("UI/广告/广告"))
                p->ggb(奖励类型 - 1);
            else if (玩家* slot = 资源::单例().存档数据->当前存档())
                广告::发放奖励(*slot, 奖励类型 - 1);
            break;
        case 战斗奖励:
            // The battle stood still under the video, so it is still there.
            if (auto* p = ui.获取面板<战斗>(战斗::路径)) p->ggb();
            break;
        default: break;
    }
    // An unlock is earned on the slot list, where no slot is being played.
    存档::尝试存储(奖励类型 == 解锁存档 ? 存档::盖时间::否 : 存档::盖时间::是);
}

}  // namespace gelhold
