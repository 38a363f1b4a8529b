/*
 * Feeds one background writer real files in a temporary directory and reads them back to compare
 * bytes. For each file the calls run in a fixed order: 开始 takes the open descriptor and the path,
 * 写 takes each piece, and 写完 comes last, after which the content must be on disk. A failure may
 * surface in either of the last two, and 放弃 then ends that file so the same writer can start
 * another.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/后台写入器.h"

namespace gelhold {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

class 后台写入器Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() / ("gelhold-writer-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        for (const int fd : opened_) ::close(fd);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    // Remembers the descriptor so that TearDown closes it even when an assertion ends the test
    // early. The mode 0644 counts only when flags holds O_CREAT.
    int open(const std::filesystem::path& path, int flags) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        opened_.push_back(fd);
        return fd;
    }
    static std::vector<std::uint8_t> contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir_;
    std::vector<int> opened_;
};

// Pieces of every size, more than there are buffers, each of its own bytes.
std::vector<std::vector<std::uint8_t>> pieces(std::size_t count, std::size_t seed) {
    // The seed shifts where the cycle of seven sizes starts: 'b' is 98, so "big" starts with 1
    // byte, while 's' is 115, so "small" starts with the empty piece.
    const std::size_t sizes[] = {1, 4096, 300000, 0, 7, std::size_t{1} << 20, 65536};
    std::vector<std::vector<std::uint8_t>> result;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::uint8_t> piece(sizes[(i + seed) % std::size(sizes)]);
        for (std::size_t b = 0; b < piece.size(); ++b) piece[b] = static_cast<std::uint8_t>(i * 31 + b * 7 + seed);
        result.push_back(std::move(piece));
    }
    return result;
}

std::vector<std::uint8_t> joined(const std::vector<std::vector<std::uint8_t>>& given) {
    std::vector<std::uint8_t> all;
    for (const auto& piece : given) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

TEST_F(后台写入器Test, EachFileHoldsItsPiecesInOrderWithNothingOfTheOneBefore) {
    后台写入器 writer;
    // The second file is the smaller, in the buffers the first filled.
    for (const auto& [name, count] : {std::pair{"big", 30}, std::pair{"small", 9}}) {
        const auto given = pieces(static_cast<std::size_t>(count), name[0]);
        writer.开始(open(file(name), O_WRONLY | O_CREAT | O_TRUNC), file(name));
        for (const auto& piece : given) writer.写(piece);
        writer.写完();
        EXPECT_EQ(contents(file(name)), joined(given)) << name;
    }
}

TEST_F(后台写入器Test, AnErrorOfTheWritingSideReachesTheCallerAndEndsWithItsFile) {
    后台写入器 writer;
    const std::filesystem::path readOnly = file("read-only");
    // The file must exist beforehand, because O_RDONLY without O_CREAT does not make one. Writing
    // to such a descriptor then fails with EBADF.
    std::ofstream(readOnly).put('x');
    writer.开始(open(readOnly, O_RDONLY), readOnly);
    // It comes from whichever call follows it: a later piece or the end.
    std::string failure = "no error";
    try {
        for (const auto& piece : pieces(30, 0)) writer.写(piece);
        writer.写完();
    } catch (const std::runtime_error& e) {
        failure = e.what();
    }
    EXPECT_THAT(failure, AllOf(HasSubstr("无法写入 " + readOnly.string()), HasSubstr(std::strerror(EBADF))));
    writer.放弃();

    const auto given = pieces(3, 1);
    writer.开始(open(file("next"), O_WRONLY | O_CREAT | O_TRUNC), file("next"));
    for (const auto& piece : given) writer.写(piece);
    writer.写完();
    EXPECT_EQ(contents(file("next")), joined(given)) << "the next file starts clean";
}

TEST_F(后台写入器Test, ADescriptorLeftToCloseIsClosedByTheEnd) {
    // Opened without the fixture's helper, so TearDown does not close this number a second time.
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        后台写入器 writer;
        writer.稍后关闭(fd);
    }
    // Cleared first, so that EBADF below can only come from fcntl, which reports it for a number
    // that is no longer open.
    errno = 0;
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

}  // namespace
}  // namespace gelhold
