// The rewarded-video glue shows one video at a time: a second tap while a
// video is on its way or on screen starts nothing, and the game knows a video
// covers it from the moment it is handed over until it closes.
#include <gtest/gtest.h>

#include "explore/gg.h"
#include "framework/scene/Engine.h"
#include "framework/scene/SceneObject.h"
#include "tests/model/存档测试.h"

namespace gelhold {
namespace {

// A service whose events the test delivers by hand, in the order it likes.
class 手动视频 : public RewardedVideoService {
public:
    void load(const RewardedVideoRequest&, RewardedVideoListener& l) override {
        ++loads;
        listener = &l;
    }
    bool ready() const override { return true; }
    void show(RewardedVideoListener& l) override {
        ++shows;
        listener = &l;
    }
    RewardedVideoListener* listener = nullptr;
    int loads = 0, shows = 0;
};

class 激励视频Test : public 存档测试 {
protected:
    void TearDown() override {
        Engine::instance().shutdown();
        存档测试::TearDown();
    }
};

TEST_F(激励视频Test, ASecondTapWhileAVideoIsOnItsWayOrOnScreenStartsNothing) {
    gg& glue = Scene::current().createRoot("运行游戏").addComponent<gg>();
    auto service = std::make_unique<手动视频>();
    手动视频& video = *service;
    glue.设置服务(std::move(service));

    glue.播放广告(激励广告::精华奖励);
    ASSERT_EQ(video.loads, 1);
    video.listener->onVideoCached();
    EXPECT_EQ(video.shows, 1);
    EXPECT_TRUE(glue.播放中()) << "handed over: the game stands still from now";
    glue.播放广告(激励广告::宝石奖励);  // before the service said it shows
    video.listener->onShown();
    glue.播放广告(激励广告::宝石奖励);  // on screen
    EXPECT_EQ(video.loads, 1);
    EXPECT_EQ(glue.奖励类型, 激励广告::精华奖励);
    video.listener->onClosed();
    EXPECT_FALSE(glue.播放中());
    glue.播放广告(激励广告::宝石奖励);
    EXPECT_EQ(video.loads, 2) << "the next video once this one has closed";
}

}  // namespace
}  // namespace gelhold
