/*
 * Drives the engine frame by frame at a fixed 1/60 s and checks what happens in which frame:
 * routines, asynchronous loads, toasts, clicks, and how long the window's loop may sleep. A
 * routine runs to its first wait as soon as it is started; its later steps come from frames, which
 * also complete loads and take posted work. The tests therefore compare state before and after an
 * exact number of frames. The scene and the engine are shared by the whole program, so many tests
 * end by destroying their objects and running one more frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "framework/scene/AsyncLoads.h"
#include "framework/scene/Engine.h"
#include "framework/scene/MainThreadQueue.h"
#include "framework/core/Time.h"
#include "framework/panels/UI.h"
#include "framework/panels/加载资源.h"
#include "framework/panels/提示.h"
#include "framework/ui/Button.h"
#include "framework/ui/PointerInput.h"
#include "framework/ui/Templates.h"
#include "引擎夹具.h"

namespace gelhold {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using 帧循环Test = 引擎测试;

// Adds nothing to Component; it is there to own the routines and loads of these tests.
class Owner : public Component {};

// The vector is held by reference across the waits, so it has to outlive the routine. The same
// goes for the counters and flags passed to the routines below.
Routine countFrames(std::vector<long>& seen) {
    seen.push_back(Time::frameCount());
    co_await nextFrame();
    seen.push_back(Time::frameCount());
    co_await waitSeconds(0.05f);
    seen.push_back(Time::frameCount());
}

TEST_F(帧循环Test, RoutinesRunAtOnceThenWaitForFramesAndSeconds) {
    SceneObject& o = Scene::current().createRoot("owner");
    std::vector<long> seen;
    const long start = Time::frameCount();
    RoutineHandle h = o.addComponent<Owner>().startRoutine(countFrames(seen));
    EXPECT_THAT(seen, ElementsAre(start)) << "a routine runs up to its first wait at once";
    帧(10);
    // One frame, then 0.05 s at 1/60 s a frame: the third frame after the first wait.
    EXPECT_THAT(seen, ElementsAre(start, start + 1, start + 4));
    EXPECT_FALSE(h.running());
    o.destroy();
    帧();
}

Routine forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await nextFrame();
    }
}

Routine waiter(RoutineHandle other, bool& done) {
    co_await waitFor(other);
    done = true;
}

TEST_F(帧循环Test, RoutinesEndWithTheirOwner) {
    SceneObject& o = Scene::current().createRoot("owner");
    Owner& owner = o.addComponent<Owner>();
    int ticks = 0;
    RoutineHandle loop = owner.startRoutine(forever(ticks));
    bool done = false;
    // The waiter belongs to another object, so stopping the first owner's routines ends what it
    // waits for and not the waiter itself.
    Owner& other = Scene::current().createRoot("other").addComponent<Owner>();
    other.startRoutine(waiter(loop, done));
    帧(3);
    // One tick at the start and one in each of the three frames.
    EXPECT_EQ(ticks, 4);
    owner.stopAllRoutines();
    帧(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(done) << "waiting on a stopped routine ends the wait";
    int more = 0;
    owner.startRoutine(forever(more));
    o.destroy();
    帧(3);
    // The single tick is from the start; the object is destroyed before a frame could bring a
    // second one.
    EXPECT_EQ(more, 1) << "destroying the object ends its routines";
    other.object().destroy();
    帧();
}

// A routine that stops its own owner's routines from inside, as a battle that
// ends in the middle of the attack that won it.
Routine stopsItsOwner(Owner& owner, int& after) {
    owner.stopAllRoutines();
    ++after;  // the rest of this step still runs: the frame goes at the next wait
    co_await nextFrame();
    ++after;
}

TEST_F(帧循环Test, ARoutineStoppedFromInsideEndsAtItsNextWait) {
    SceneObject& o = Scene::current().createRoot("owner");
    Owner& owner = o.addComponent<Owner>();
    int after = 0;
    RoutineHandle h = owner.startRoutine(stopsItsOwner(owner, after));
    // startRoutine has already run the routine to its first wait, past the stop, so it counts as
    // ended before a frame has passed.
    EXPECT_FALSE(h.running());
    EXPECT_FALSE(owner.hasRunningRoutines());
    帧(2);
    EXPECT_EQ(after, 1);
    o.destroy();
    帧();
}

TEST_F(帧循环Test, APausedObjectsRoutinesKeepWhatIsLeftOfTheirWaits) {
    SceneObject& o = Scene::current().createRoot("owner");
    Owner& owner = o.addComponent<Owner>();
    std::vector<long> seen;
    const long start = Time::frameCount();
    owner.startRoutine(countFrames(seen));
    // The routine has just begun its wait for the next frame, so the pause falls in the middle of
    // that wait.
    o.setPaused(true);
    帧(10);
    EXPECT_THAT(seen, ElementsAre(start)) << "nothing moves while paused";
    EXPECT_TRUE(owner.hasRunningRoutines());
    o.setPaused(false);
    帧(10);
    // The same one frame and three more as without the pause, counted from its end.
    EXPECT_THAT(seen, ElementsAre(start, start + 11, start + 14));
    o.destroy();
    帧();
}

TEST_F(帧循环Test, AnObjectMovesToAnotherParentWithItsSubtree) {
    SceneObject& a = Scene::current().createRoot("a");
    SceneObject& b = Scene::current().createRoot("b");
    SceneObject& child = a.addChild("child");
    child.addChild("grandchild");
    // Taken before the move, so that a move which made a new object in the new parent would show
    // up below.
    const Weak<SceneObject> watched = child;
    child.setParent(b);
    EXPECT_TRUE(a.children().empty());
    ASSERT_EQ(b.children().size(), 1u);
    EXPECT_EQ(child.parent(), &b);
    EXPECT_NE(b.find("child/grandchild"), nullptr);
    EXPECT_EQ(watched.get(), &child) << "the same object, still watched";
    EXPECT_THROW(b.setParent(child), std::logic_error) << "a root has no parent to leave";
    // A child cannot go under its own descendant: the two would own each other and hang from no
    // root.
    EXPECT_THROW(child.setParent(*child.find("grandchild")), std::logic_error);
    a.destroy();
    b.destroy();
    帧();
}

TEST_F(帧循环Test, AsynchronousLoadsCompleteOnALaterFrameInRequestOrder) {
    std::vector<std::string> arrived;
    SceneObject& list = Scene::current().createRoot("list");
    const Owner& owner = list.addComponent<Owner>();
    // Each callback keeps its own copy of tag, because the loop has moved on by the time it runs.
    // The list and arrived are captured by reference and live until the frame below has completed
    // the loads.
    for (const char* tag : {"一", "二", "三"})
        加载资源::单例().异步加载(owner, "UI/测试/条目", [&, tag](std::unique_ptr<SceneObject> copy) {
            copy->setName(tag);
            arrived.push_back(tag);
            list.adoptChild(std::move(copy));
        });
    EXPECT_TRUE(arrived.empty()) << "never during the request";
    帧();
    EXPECT_THAT(arrived, ElementsAre("一", "二", "三"));
    auto a = 加载资源::单例().加载("UI/测试/条目");
    auto b = 加载资源::单例().加载("UI/测试/条目");
    EXPECT_NE(a.get(), b.get()) << "every load is a fresh copy";
    list.destroy();
    帧();
}

TEST_F(帧循环Test, ToastsStayThreeSecondsEach) {
    UI::单例().显示面板<提示>("UI/提示/提示", UI层级::弹层);
    帧();
    // The reference is taken after a frame has run, since the panel is not there to be fetched
    // right after it is shown.
    提示& host = *UI::单例().获取面板<提示>("UI/提示/提示");
    host.提示日志("一");
    host.提示日志("二");
    host.提示日志("");
    EXPECT_TRUE(host.object().children().empty()) << "a bar is loaded, not there at once";
    帧();
    EXPECT_EQ(host.object().children().size(), 3u);
    帧();
    // One frame has passed since the bars appeared, which leaves 3 - 1/60, about 2.98 s.
    EXPECT_NEAR(Engine::instance().secondsOfRest(), 3 - 1.0 / 60, 0.01) << "a window at rest wakes to take them away";
    帧(177);  // 2.97 s after showing
    EXPECT_EQ(host.object().children().size(), 3u);
    // That makes 1 + 177 + 6 = 184 frames since the bars appeared, about 3.07 s, just past their
    // three seconds.
    帧(6);
    EXPECT_TRUE(host.object().children().empty()) << "gone just after three seconds, the empty one too";
    // The texts are available because the fixture's SetUp switched recording on; they stay on
    // record after the bars are gone.
    EXPECT_THAT(提示::取出记录(), ElementsAre("一", "二", ""));
}

TEST_F(帧循环Test, APressAndReleaseOnTheSameButtonClicksTheTopmostOne) {
    UI::单例().显示面板<测试面板>("UI/测试/面板", UI层级::底层);
    // Two frames, because a panel ignores taps until it has started, and after the first frame it
    // has not.
    帧(2);
    测试面板& panel = *UI::单例().获取面板<测试面板>("UI/测试/面板");
    // Button "0" sits 300 units above the centre of the 1080 × 2160 canvas.
    const Vec2 on{540, 1380};
    // Press and release arrive in the same frame and still make a click, as a very quick tap
    // would.
    Engine::instance().frame(1.0f / 60, {InputEvent::press(on), InputEvent::release(on)}, nullptr);
    EXPECT_THAT(panel.记录, ElementsAre("点击 0"));
    // 320 units above the press, far enough to be off button "0".
    const Vec2 away{540, 1700};
    Engine::instance().frame(1.0f / 60, {InputEvent::press(on), InputEvent::move(away), InputEvent::release(away)}, nullptr);
    EXPECT_EQ(panel.记录.size(), 1u) << "releasing elsewhere is no click";
    panel.获取UI<Button>("0")->interactable = false;
    Engine::instance().frame(1.0f / 60, {InputEvent::press(on), InputEvent::release(on)}, nullptr);
    EXPECT_EQ(panel.记录.size(), 1u);
}

TEST_F(帧循环Test, ABrokenTemplateNamesFileLineElementAndAttribute) {
    try {
        Templates::instantiate("UI/测试/坏模板");
        FAIL();
    } catch (const TemplateError& e) {
        EXPECT_THAT(e.what(), HasSubstr("模板“UI/测试/坏模板”第 3 行 <image> 的属性 fill=\"diagonal\""));
    }
    // A template that does not exist gives the same exception type as a broken one.
    EXPECT_THROW(Templates::instantiate("UI/测试/没有"), TemplateError);
}

// What the window's loop may sleep for: nothing while a routine waits for the
// next frame or a load completes in it; until the soonest timer or asked-for
// wake; forever when only input can change what is shown.
TEST_F(帧循环Test, TheLoopRestsUntilTheSoonestThingThatCanChangeTheScreen) {
    Engine& engine = Engine::instance();
    // A frame first, so that work left from setting up does not count as something to wait for.
    帧();
    EXPECT_EQ(engine.secondsOfRest(), std::numeric_limits<double>::infinity()) << "an idle scene";
    SceneObject& o = Scene::current().createRoot("owner");
    Owner& owner = o.addComponent<Owner>();
    // The closure is gone once this statement ends, while the routine lives on; that works because
    // the lambda captures nothing.
    RoutineHandle slow = owner.startRoutine([]() -> Routine { co_await waitSeconds(2); }());
    EXPECT_NEAR(engine.secondsOfRest(), 2, 1e-6);
    // The sooner of the two counts: the wake in 0.5 s comes before the timer's 2 s.
    engine.wakeWithin(0.5);
    EXPECT_NEAR(engine.secondsOfRest(), 0.5, 1e-6) << "a countdown asked for a wake";
    帧();
    // The wake is forgotten after the frame, while the timer has moved on by 1/60 s to about 1.98
    // s.
    EXPECT_NEAR(engine.secondsOfRest(), 2 - 1.0 / 60, 1e-4) << "a wake asked for lasts one frame";
    o.setPaused(true);
    EXPECT_EQ(engine.secondsOfRest(), std::numeric_limits<double>::infinity()) << "a paused routine waits for nothing";
    o.setPaused(false);
    int ticks = 0;
    RoutineHandle busy = owner.startRoutine(forever(ticks));
    EXPECT_EQ(engine.secondsOfRest(), 0) << "a routine waits for the next frame";
    o.destroy();
    帧();
    AsyncLoads::instance().request(Scene::current().createRoot("loader").addComponent<Owner>(), [] {});
    EXPECT_EQ(engine.secondsOfRest(), 0) << "a load completes in the next frame";
    帧(2);
    MainThreadQueue::instance().post([] {});
    EXPECT_EQ(engine.secondsOfRest(), 0) << "work another thread posted";
    帧();
    EXPECT_EQ(engine.secondsOfRest(), std::numeric_limits<double>::infinity());
}

TEST_F(帧循环Test, WorkPostedFromAnotherThreadWakesTheLoop) {
    // Atomic because the waker may run on the thread that posts, while the test reads the count on
    // its own.
    std::atomic<int> woken = 0;
    MainThreadQueue::instance().setWaker([&woken] { ++woken; });
    // Joining at once makes sure the post is over before the waker is taken away and the count is
    // read.
    std::thread([] { MainThreadQueue::instance().post([] {}); }).join();
    // The waker refers to a local variable, so it must not stay in the shared queue after this
    // test.
    MainThreadQueue::instance().setWaker({});
    EXPECT_EQ(woken, 1);
    // Takes the posted work out of the queue, so that a later test does not find it there.
    帧();
}

}  // namespace
}  // namespace gelhold
