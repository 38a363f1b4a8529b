#include <gtest/gtest.h>

#include <string>

#include "framework/platform/PlatformError.h"
#include "framework/platform/SharedLibrary.h"
#include "framework/platform/TtfLibrary.h"

namespace gelhold {
namespace {

// A library the game cannot go without is named, with what is wrong, in the
// error that stops it.
TEST(SharedLibrary, ARequiredOneThatCannotBeUsedIsNamed) {
    struct Case {
        const char* library;
        const char* symbol;
        const char* says;
    };
    for (const Case c : {Case{"libgelhold-no-such-library.so.0", "TTF_Init", "无法载入文字库"},
                         Case{"libSDL2-2.0.so.0", "TTF_Init", "缺少 TTF_Init"}}) {
        try {
            std::unique_ptr<SharedLibrary> library = SharedLibrary::openRequired(c.library, "文字库");
            void (*function)() = nullptr;
            library->resolve(function, c.symbol);
            library->requireAll("文字库");
            ADD_FAILURE() << c.library << " was taken";
        } catch (const PlatformError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.library), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

// What draws text is named by every library file it came from: SDL_ttf's own
// and those of the libraries below it that decide the glyphs.
TEST(SharedLibrary, TheFilesOfTheTextLibrariesAreTheLoadersOwn) {
    const std::shared_ptr<const TtfLibrary> ttf = TtfLibrary::shared();
    const std::vector<IdentifiedFile>& files = ttf->files();
    ASSERT_FALSE(files.empty());
    EXPECT_NE(files.front().path.filename().string().find("libSDL2_ttf"), std::string::npos) << files.front().path;
    for (const IdentifiedFile& file : files) EXPECT_EQ(fileIdentity(file.path), file.identity) << file.path;
    EXPECT_NE(ttf->versions().find("FreeType"), std::string::npos) << ttf->versions();
    EXPECT_EQ(TtfLibrary::shared(), ttf) << "one library, however many hold it";
}

}  // namespace
}  // namespace gelhold
