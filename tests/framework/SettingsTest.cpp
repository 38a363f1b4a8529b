/*
 * Loads small settings files and checks which value wins, which text counts as a number or a digit
 * code, and what the error says otherwise. Each check writes its files into a directory of the
 * test's own, loads them into the one Settings object and reads the key back. The user's value
 * replaces the packaged one before anything is judged, so an unusable packaged value goes
 * unnoticed while the user's is good.
 */
#include "framework/storage/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace gelhold {
namespace {

using ::testing::HasSubstr;

// A packaged and a user settings file in a directory of their own.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's directory.
        dir_ = std::filesystem::temp_directory_path() / ("gelhold-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static void write(const std::filesystem::path& file, const std::string& seconds) {
        // The text goes into the attribute unescaped, so a value with a double quote, an ampersand
        // or an opening angle bracket would break the XML.
        std::ofstream(file) << R"(<settings><setting key="时长" value=")" << seconds << R"("/></settings>)";
    }

    // Loads the packaged value, and the user's when there is one.
    Settings& load(const std::string& packaged, const std::string* user = nullptr) {
        write(packagedFile(), packaged);
        // One test calls load several times; a user file left from an earlier call would still win
        // over the new packaged value.
        std::filesystem::remove(userFile());
        if (user) write(userFile(), *user);
        settings_.load(packagedFile(), userFile());
        return settings_;
    }

    // The message of a number that cannot be used, or "no error".
    std::string failureOf(const Settings& settings) {
        try {
            (void)settings.number("时长", 5, 0, 3600);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    }

    std::filesystem::path packagedFile() const { return dir_ / "packaged.xml"; }
    std::filesystem::path userFile() const { return dir_ / "user.xml"; }

private:
    std::filesystem::path dir_;
    Settings settings_;
};

TEST_F(SettingsTest, NumberReadsTheWinningValueWithinItsBounds) {
    // Both bounds, 0 and 3600, belong to the range, and spaces around a number are ignored.
    for (const char* text : {"0", "2.5", " 7 ", "3600"})
        EXPECT_EQ(load(text).number("时长", 5, 0, 3600), std::stof(text)) << text;
    const std::string user = "1.5";
    EXPECT_EQ(load("9", &user).number("时长", 5, 0, 3600), 1.5f);
    EXPECT_EQ(load("9").number("没有写的键", 5, 0, 3600), 5.0f) << "an unset key falls back";
}

TEST_F(SettingsTest, NumberThatIsNotUsableNamesTheFileItCameFrom) {
    for (const std::string bad : {"abc", "nan", "inf", "-1", "3600.5", "1e9", "5秒", ""}) {
        EXPECT_THAT(failureOf(load("5", &bad)),
                    HasSubstr("设置文件 " + userFile().string() + "：时长=\"" + bad + "\"：应为 0 到 3600 之间的数"))
            << bad;
        EXPECT_THAT(failureOf(load(bad)), HasSubstr("设置文件 " + packagedFile().string())) << bad;
    }
    const std::string good = "3";
    EXPECT_EQ(failureOf(load("abc", &good)), "no error") << "the user's value replaces the packaged one";
}

// The gift codes a player types: three digits exactly, from whichever file set them last.
TEST_F(SettingsTest, DigitsAreExactlyThatManyDecimalDigits) {
    const std::string user = "913";
    EXPECT_EQ(load("527").digits("时长", 3), "527");
    EXPECT_EQ(load("527", &user).digits("时长", 3), "913");
    // The last entry is three full-width digits, nine bytes in UTF-8: digits to a reader, but not
    // the decimal characters asked for.
    for (const std::string bad : {"abc", "52", "5270", "52a", " 527", "-52", "５２７"}) {
        try {
            (void)load("527", &bad).digits("时长", 3);
            ADD_FAILURE() << bad << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("设置文件 " + userFile().string() + "：时长=\"" + bad + "\"：应为 3 位数字"));
        }
    }
    // Unlike number, digits is given no fallback, so an unset key throws.
    EXPECT_THROW((void)load("527").digits("没有写的键", 3), std::runtime_error);
}

}  // namespace
}  // namespace gelhold
