// Who may still reach whom: weak handles, loads and panel steps that end with
// their owner, clicks before a panel has started, and the closing order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/scene/Engine.h"
#include "framework/panels/UI.h"
#include "framework/scene/事件.h"
#include "framework/panels/加载资源.h"
#include "framework/ui/Button.h"
#include "引擎夹具.h"

namespace gelhold {
namespace {

using ::testing::ElementsAre;
using LifetimeTest = 引擎测试;

const std::string kPath = "UI/测试/面板";

// Adds nothing to Component; the tests need only its lifetime.
class Owner : public Component {};

// Listens to "属性" from its start to its end, as the main page does.
class Listener : public Component {
public:
    // Points at the running test's own vector. It must be set before a Listener exists, as even
    // the destructor writes through it unchecked.
    static inline std::vector<std::string>* journal = nullptr;
    void start() override { 事件::单例().添加监听事件("属性", 回调<>::方法<&Listener::heard>(this)); }
    void applicationQuit() override { journal->push_back("quit"); }
    // Runs for a listener that never started as well, so removing a callback that was never added
    // must do no harm. Method and object must match those given in start.
    ~Listener() override {
        // The event centre must still be there while the scene goes.
        事件::单例().移除监听事件("属性", 回调<>::方法<&Listener::heard>(this));
        journal->push_back("gone");
    }
    void heard() { journal->push_back("heard"); }
};

TEST_F(LifetimeTest, AWeakHandleTellsWhenItsTargetIsMarkedAndWhenItIsFreed) {
    SceneObject& o = Scene::current().createRoot("o");
    Owner& c = o.addComponent<Owner>();
    SceneObject& child = o.addChild("child");
    const Weak<Owner> toComponent = c;
    const Weak<SceneObject> toChild = child;
    EXPECT_EQ(toComponent.get(), &c);
    EXPECT_TRUE(toChild.is(&child));
    // destroy only marks the object. The handles are empty from here on, although the memory is
    // not freed before the frame runs.
    o.destroy();
    EXPECT_EQ(toComponent.get(), nullptr) << "marked for removal: it runs nothing more";
    EXPECT_EQ(toChild.get(), nullptr) << "an ancestor marked counts too";
    帧();
    EXPECT_FALSE(toComponent) << "freed";
    EXPECT_FALSE(toChild);
    EXPECT_FALSE(Weak<Owner>()) << "an empty handle refers to nothing";
}

TEST_F(LifetimeTest, ALoadNeverCompletesForAnOwnerThatWent) {
    SceneObject& stays = Scene::current().createRoot("stays");
    SceneObject& goes = Scene::current().createRoot("goes");
    SceneObject& freed = Scene::current().createRoot("freed");
    std::vector<std::string> arrived;
    // The name is copied into the callback, because the object may be gone when the load
    // completes.
    for (SceneObject* o : {&stays, &goes, &freed})
        加载资源::单例().异步加载(o->addComponent<Owner>(), "UI/测试/条目",
                                  [&arrived, name = o->name()](std::unique_ptr<SceneObject>) { arrived.push_back(name); });
    goes.destroy();
    freed.destroy();
    // Both owners have left the scene before the next frame can deliver their loads.
    Scene::current().endFrame();
    帧();
    EXPECT_THAT(arrived, ElementsAre("stays"));
    stays.destroy();
    帧();
}

TEST_F(LifetimeTest, APanelStepRunsOnlyWhileTheComponentThatAskedIsThere) {
    SceneObject& asker = Scene::current().createRoot("asker");
    int steps = 0;
    // The asker guards only the step. The panel belongs to the UI, so it arrives even though the
    // asker is gone.
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层, asker.addComponent<Owner>(), [&](测试面板&) { ++steps; });
    asker.destroy();
    帧();
    EXPECT_EQ(steps, 0) << "the asker went before the panel arrived";
    EXPECT_NE(UI::单例().获取面板<测试面板>(kPath), nullptr) << "the panel itself is shown all the same";
}

TEST_F(LifetimeTest, HidingAPanelStillLoadingCallsItOffWithItsSteps) {
    int steps = 0;
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层, [&](测试面板&) { ++steps; });
    // No frame has run since the request, so the panel is still loading when it is hidden.
    UI::单例().隐藏面板(kPath);
    // Gives a load that was not called off the time to arrive and be noticed.
    帧(2);
    EXPECT_EQ(UI::单例().获取面板<测试面板>(kPath), nullptr);
    EXPECT_TRUE(UI::单例().获取层级对象(0)->children().empty());
    EXPECT_EQ(steps, 0);
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层, [&](测试面板&) { ++steps; });
    帧();
    EXPECT_EQ(steps, 1) << "a later request is honoured";
}

TEST_F(LifetimeTest, AClickInTheFrameAPanelAppearsIsDroppedUntilItHasStarted) {
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层);
    // One frame is enough for the panel to arrive but not to start.
    帧();
    测试面板& panel = *UI::单例().获取面板<测试面板>(kPath);
    ASSERT_FALSE(panel.started());
    // The window's input arrives before the frame's updates: the panel has not started yet.
    const Vec2 button{540, 1380};
    // The click is dropped first and the panel starts later in this same frame, so the record is
    // empty while 初始化次数 is already 1. The same click in the next frame gets through.
    Engine::instance().frame(1.0f / 60, {InputEvent::press(button), InputEvent::release(button)}, nullptr);
    EXPECT_TRUE(panel.记录.empty());
    EXPECT_EQ(panel.初始化次数, 1);
    Engine::instance().frame(1.0f / 60, {InputEvent::press(button), InputEvent::release(button)}, nullptr);
    EXPECT_THAT(panel.记录, ElementsAre("点击 0"));
}

TEST_F(LifetimeTest, APanelShownUnderAPathThatWentSomeOtherWayIsNoLongerShown) {
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层);
    帧();
    // Destroys the panel behind the UI's back, without 隐藏面板. The lookup must notice at once,
    // before a frame has freed the object.
    UI::单例().获取层级对象(0)->children().front()->destroy();
    EXPECT_EQ(UI::单例().获取面板<测试面板>(kPath), nullptr);
    帧();
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层);
    帧();
    EXPECT_NE(UI::单例().获取面板<测试面板>(kPath), nullptr) << "and the path can be shown again";
}

TEST_F(LifetimeTest, ClosingAnnouncesFirstThenTearsTheSceneDownWhileTheManagersStand) {
    std::vector<std::string> journal;
    Listener::journal = &journal;
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层);
    SceneObject& page = Scene::current().createRoot("page");
    page.addComponent<Listener>();
    // The object exists before the frame, but its Listener is added only after it and so never
    // starts. It hears neither the event nor the quit, yet its destructor still writes the second
    // "gone".
    SceneObject& notStarted = Scene::current().createRoot("late");
    帧();
    notStarted.addComponent<Listener>();
    int pendingRan = 0;
    // No frame runs between this request and the shutdown, so the load is sure to be pending when
    // the scene goes.
    加载资源::单例().异步加载(page.addComponent<Owner>(), "UI/测试/条目", [&](std::unique_ptr<SceneObject>) { ++pendingRan; });
    事件::单例().触发事件("属性");
    Engine::instance().announceQuit();
    EXPECT_THAT(journal, ElementsAre("heard", "quit")) << "only a started component hears the quit";
    Engine::instance().shutdown();
    EXPECT_THAT(journal, ElementsAre("heard", "quit", "gone", "gone"));
    EXPECT_TRUE(Scene::current().roots().empty());
    EXPECT_EQ(AsyncLoads::instance().pending(), 0u);
    EXPECT_EQ(UI::单例().获取面板<测试面板>(kPath), nullptr) << "the panel table forgets what went";
    // A load that had survived the shutdown would complete in this frame and raise pendingRan.
    帧();
    EXPECT_EQ(pendingRan, 0);
    // A later start (the next test) finds a canvas again.
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层);
    帧();
    EXPECT_NE(UI::单例().获取面板<测试面板>(kPath), nullptr);
    // The journal is a local of this test, so the pointer must not outlive it.
    Listener::journal = nullptr;
}

}  // namespace
}  // namespace gelhold
