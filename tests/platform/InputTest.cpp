/*
 * Pushes synthetic SDL events into the queue and checks what the platform's pollInput makes of
 * them. Each case sends its events and polls once, and the whole list must match in number and
 * order, so an event that should be swallowed is tested simply by leaving it out. The cases cover
 * conversion to canvas units, merging of moves, the choice of one finger as the pointer, and keys
 * that belong to an input method.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "framework/platform/SyntheticEvents.h"

namespace gelhold {
namespace {

namespace sy = synthetic;
using Kind = InputEvent::Kind;

// What the engine should see: a kind, and a position or text when it matters.
struct Expected {
    Kind kind;
    Vec2 at{};
    std::string text{};
    // Compared for every event, so kinds other than Wheel must leave it at 0.
    float wheel = 0;
};

struct InputCase {
    const char* what;
    // A function and not a finished list, because the table is built when the tests are
    // registered, long before there is a platform. It runs inside the test, after SetUp has
    // emptied the queue.
    std::function<void()> send;
    std::vector<Expected> expected;
};

class InputTranslation : public PlatformTest, public ::testing::WithParamInterface<InputCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform().pollInput();  // whatever SDL queued at start-up
    }
};

// The kinds whose position is compared; for the others it is left unchecked.
bool positioned(Kind k) { return k == Kind::Press || k == Kind::Move || k == Kind::Release || k == Kind::Wheel; }

TEST_P(InputTranslation, BecomesEngineEventsInCanvasUnits) {
    const InputCase& c = GetParam();
    c.send();
    const std::vector<InputEvent> got = platform().pollInput();
    // Stops here on a mismatch, as the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const Expected& e = c.expected[i];
        EXPECT_EQ(got[i].kind, e.kind) << c.what << ", event " << i;
        if (positioned(e.kind)) {
            EXPECT_NEAR(got[i].at.x, e.at.x, 0.01) << c.what << ", event " << i;
            EXPECT_NEAR(got[i].at.y, e.at.y, 0.01) << c.what << ", event " << i;
        }
        EXPECT_EQ(got[i].text, e.text) << c.what << ", event " << i;
        EXPECT_EQ(got[i].wheel, e.wheel) << c.what << ", event " << i;
    }
}

// Headless, one pixel is one canvas unit; a pixel means its centre, and the
// canvas' y runs up from the bottom row (2160 rows).
INSTANTIATE_TEST_SUITE_P(
    Events, InputTranslation,
    ::testing::Values(
        InputCase{"a click",
                  [] {
                      // Pixel (100, 200) has its centre at 100.5 across and 200.5 down, which is
                      // 2160 − 200.5 = 1959.5 up.
                      sy::mouseButton(100, 200, true);
                      sy::mouseButton(100, 200, false);
                  },
                  {{Kind::Press, {100.5f, 1959.5f}}, {Kind::Release, {100.5f, 1959.5f}}}},
        InputCase{"moves in a row count as the last one",
                  [] {
                      // Only moves that directly follow each other are merged. The press separates
                      // the last one from the first two, so it stays an event of its own and the
                      // order around the press is kept.
                      sy::mouseMotion(10, 10);
                      sy::mouseMotion(20, 20);
                      sy::mouseButton(20, 20, true);
                      sy::mouseMotion(30, 2159);
                  },
                  {{Kind::Move, {20.5f, 2139.5f}}, {Kind::Press, {20.5f, 2139.5f}}, {Kind::Move, {30.5f, 0.5f}}}},
        InputCase{"the wheel scrolls at the pointer", [] { sy::mouseWheel(540, 1080, 2); },
                  {{Kind::Wheel, {540.5f, 1079.5f}, "", 2}}},
        InputCase{"the first finger is the pointer; a second is ignored",
                  [] {
                      // Finger positions are fractions of the window, so no half pixel is added:
                      // 0.25 down is 2160 − 540 = 1620 up. Finger 8 comes and goes while 7 is
                      // held, and its lifting must not release the pointer.
                      sy::finger(7, 0.5f, 0.25f, sy::FingerPhase::Down);
                      sy::finger(8, 0.1f, 0.1f, sy::FingerPhase::Down);
                      sy::finger(8, 0.2f, 0.2f, sy::FingerPhase::Motion);
                      sy::finger(7, 0.5f, 0.5f, sy::FingerPhase::Motion);
                      sy::finger(8, 0.2f, 0.2f, sy::FingerPhase::Up);
                      sy::finger(7, 0.5f, 0.5f, sy::FingerPhase::Up);
                  },
                  {{Kind::Press, {540, 1620}}, {Kind::Move, {540, 1080}}, {Kind::Release, {540, 1080}}}},
        InputCase{"typed text, backspace and both enter keys",
                  [] {
                      sy::textInput("史莱姆");
                      sy::keyDown(sy::Key::Backspace);
                      sy::keyDown(sy::Key::Return);
                      sy::keyDown(sy::Key::KeypadEnter);
                  },
                  {{Kind::Text, {}, "史莱姆"}, {Kind::Backspace}, {Kind::Submit}, {Kind::Submit}}},
        InputCase{"while an input method composes, its keys stay with it",
                  [] {
                      // The first Backspace and Return arrive during composition and are dropped.
                      // The finished text ends it, so the second Backspace gets through.
                      sy::textEditing("shi");
                      sy::keyDown(sy::Key::Backspace);
                      sy::keyDown(sy::Key::Return);
                      sy::textInput("是");
                      sy::keyDown(sy::Key::Backspace);
                  },
                  {{Kind::Text, {}, "是"}, {Kind::Backspace}}},
        InputCase{"a cancelled composition gives the keys back",
                  [] {
                      sy::textEditing("s");
                      // Empty editing text means that nothing is being composed any more. No text
                      // event follows a cancelled composition, so this alone has to give Return
                      // back.
                      sy::textEditing("");
                      sy::keyDown(sy::Key::Return);
                  },
                  {{Kind::Submit}}},
        InputCase{"closing the window quits, once", [] { sy::windowClose(); sy::windowClose(); }, {{Kind::Quit}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace gelhold
