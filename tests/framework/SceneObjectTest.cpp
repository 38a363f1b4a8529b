/*
 * Checks when scene objects really go away, how a component singleton is held, and how a slider
 * limits its value. The scene tests build their roots in the shared current scene and remove them
 * again with destroy and endFrame, because a destroyed child stays in its parent's list until the
 * frame ends. Both singleton tests use the same holder, so each sets the value it starts from.
 */
#include "framework/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/ui/Slider.h"

#include "framework/utilities/方法.h"
#include "framework/scene/继承单例.h"

namespace gelhold {
namespace {

class Probe : public 继承单例<Probe> {
public:
    // The object that holds the singleton takes this as its name, which the first singleton test
    // checks.
    static constexpr std::string_view 类名 = "Probe";
    int value = 0;
};

TEST(SceneObject, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject& list = Scene::current().createRoot("list");
    list.addChild("a");
    list.addChild("b").addChild("inner");
    // With 0 the children themselves are removed; with 1, as in the next test, they stay and only
    // lose their own children.
    方法::单例().清理(list, 0);
    EXPECT_EQ(list.children().size(), 2u) << "removed children still count until the frame ends";
    Scene::current().endFrame();
    EXPECT_TRUE(list.children().empty());
    list.destroy();
    Scene::current().endFrame();
}

TEST(SceneObject, ClearingWithNonZeroKeepsChildrenAndEmptiesThem) {
    SceneObject& list = Scene::current().createRoot("list");
    list.addChild("a").addChild("a1");
    list.addChild("b");
    方法::单例().清理(list, 1);
    Scene::current().endFrame();
    ASSERT_EQ(list.children().size(), 2u);
    EXPECT_TRUE(list.children()[0]->children().empty());
    list.destroy();
    Scene::current().endFrame();
}

TEST(ComponentSingleton, LivesOnAPersistentObjectNamedAfterTheClass) {
    Probe& first = Probe::单例();
    first.value = 7;
    EXPECT_EQ(&Probe::单例(), &first);
    EXPECT_EQ(first.object().name(), "Probe");
    EXPECT_TRUE(first.object().persistent());
}

TEST(ComponentSingleton, StartsOverOnceItsObjectIsDestroyed) {
    Probe::单例().value = 7;
    Probe::单例().object().destroy();
    EXPECT_EQ(Probe::单例().value, 0) << "a destroyed holder is replaced at once";
    Scene::current().endFrame();
    EXPECT_EQ(Probe::单例().value, 0);
}

TEST(Slider, KeepsItsValueOnTheTrackWhateverItIsGiven) {
    SceneObject o("滑块");
    Slider& slider = o.addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.setValue(1e38f);
    EXPECT_EQ(slider.value(), 100);
    // An infinity still has a direction, so it lands on the near end, 0; NaN has none and leaves
    // the 40 set before it.
    slider.setValue(-INFINITY);
    EXPECT_EQ(slider.value(), 0);
    slider.setValue(40);
    slider.setValue(NAN);
    EXPECT_EQ(slider.value(), 40) << "a value that is no number changes nothing";
}

}  // namespace
}  // namespace gelhold
