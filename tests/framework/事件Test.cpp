/*
 * Registers callbacks under names in the event centre, raises those names and checks who was
 * called and how often. The centre is a singleton, so the fixture empties it before and after each
 * test; otherwise callbacks from one test would still run in another, on listeners that are gone.
 * Listeners write their calls down, and the tests count or compare them.
 */
#include "framework/scene/事件.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gelhold {
namespace {

struct Listener {
    std::vector<std::string> calls;
    void 更新属性() { calls.push_back("属性"); }
    void 收到(int key) { calls.push_back(std::to_string(key)); }
};

class 事件Test : public ::testing::Test {
protected:
    void SetUp() override { 事件::单例().清空事件中心(); }
    void TearDown() override { 事件::单例().清空事件中心(); }
};

TEST_F(事件Test, RaisingANameNobodyListensToDoesNothing) {
    事件::单例().触发事件("属性");
    EXPECT_TRUE(事件::单例().事件字典.empty()) << "raising creates no entry";
}

TEST_F(事件Test, AListenerAddedTwiceRunsTwiceAndRemovingTakesOneOut) {
    Listener a;
    const auto callback = 回调<>::方法<&Listener::更新属性>(&a);
    事件::单例().添加监听事件("属性", callback);
    事件::单例().添加监听事件("属性", callback);
    事件::单例().触发事件("属性");
    EXPECT_EQ(a.calls.size(), 2u);
    事件::单例().移除监听事件("属性", callback);
    事件::单例().触发事件("属性");
    // Two calls came from the first raise and one from the second, since a single registration was
    // left by then.
    EXPECT_EQ(a.calls.size(), 3u);
    事件::单例().移除监听事件("属性", callback);
    事件::单例().触发事件("属性");
    EXPECT_EQ(a.calls.size(), 3u);
    EXPECT_TRUE(事件::单例().事件字典.contains("属性")) << "the entry stays, empty";
}

TEST_F(事件Test, CallbacksAreEqualOnlyForTheSameMethodOnTheSameObject) {
    Listener a, b;
    事件::单例().添加监听事件("属性", 回调<>::方法<&Listener::更新属性>(&a));
    事件::单例().添加监听事件("属性", 回调<>::方法<&Listener::更新属性>(&b));
    // Removal finds its entry by equality: this callback is built afresh, yet it matches the one
    // added for a and not the one for b.
    事件::单例().移除监听事件("属性", 回调<>::方法<&Listener::更新属性>(&a));
    事件::单例().触发事件("属性");
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(b.calls.size(), 1u);
}

TEST_F(事件Test, OneArgumentEventsPassTheirArgumentInOrderOfRegistration) {
    Listener a, b;
    事件::单例().添加监听事件<int>("按下", 回调<int>::方法<&Listener::收到>(&a));
    事件::单例().添加监听事件<int>("按下", 回调<int>::方法<&Listener::收到>(&b));
    事件::单例().触发事件<int>("按下", 32);
    EXPECT_EQ(a.calls, std::vector<std::string>{"32"});
    EXPECT_EQ(b.calls, std::vector<std::string>{"32"});
    EXPECT_THROW(事件::单例().触发事件("按下"), std::logic_error) << "a name keeps its argument kind";
}

TEST_F(事件Test, AListenerRemovedWhileRaisingStillRunsThisTime) {
    static Listener a;
    // The listener is static, so it would keep its calls if the test were repeated in one process.
    a.calls.clear();
    static const auto self = 回调<>::方法<&Listener::更新属性>(&a);
    // The unary plus turns the lambda into a plain function pointer, which requires a lambda
    // without captures; self and the listener behind it are static for that reason.
    const 回调<> remover(+[] { 事件::单例().移除监听事件("属性", self); });
    事件::单例().添加监听事件("属性", remover);
    // Added after the remover, so its registration is already gone when its turn comes in the
    // first raise.
    事件::单例().添加监听事件("属性", self);
    事件::单例().触发事件("属性");
    EXPECT_EQ(a.calls.size(), 1u);
    事件::单例().触发事件("属性");
    EXPECT_EQ(a.calls.size(), 1u);
}

}  // namespace
}  // namespace gelhold
