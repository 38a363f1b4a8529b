#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace gelhold {

// Writes a file on a thread of its own: each piece it is given is written
// there and flushed to the disk while the caller makes the next, so that a
// big save costs about what making its bytes does, not that and then the
// disk's time. One file at a time, given from one thread. The pieces are
// copied into buffers kept from one file to the next. An error of the
// writing side is thrown again, as it was, by the caller's next 写 or 写完.
class 后台写入器 {
public:
    后台写入器();
    // Finishes what is queued, closings included, and ends the thread.
    ~后台写入器();
    后台写入器(const 后台写入器&) = delete;
    后台写入器& operator=(const 后台写入器&) = delete;

    // The pieces given from now on go to fd; errors name path.
    void 开始(int fd, const std::filesystem::path& path);
    // Queues a copy of bytes, waiting while every buffer is in use.
    void 写(std::span<const std::uint8_t> bytes);
    // Returns once every piece given is written and flushed.
    void 写完();
    // Returns once the thread is done with the file; pieces not yet written
    // are dropped. For a file that is given up, before its descriptor closes.
    void 放弃() noexcept;
    // Closes fd on the thread. The last close of a file that has lost its
    // last name frees its blocks, which takes milliseconds for a big one:
    // nobody need wait for that.
    void 稍后关闭(int fd);

private:
    // A piece to write, or a descriptor to close when closing >= 0.
    struct 任务 {
        std::vector<std::uint8_t> bytes;
        int closing = -1;
    };

    void 运行();
    // The pieces of batch, written to the file and flushed.
    static void 写出(const std::vector<任务>& batch, int fd, const std::filesystem::path& path);
    std::vector<std::uint8_t> 空缓冲(std::unique_lock<std::mutex>& lock);
    void 等写完(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<任务> queue_;
    std::vector<std::vector<std::uint8_t>> spare_;  // buffers not in use
    std::size_t buffers_ = 0;                       // made so far, in use or spare
    std::size_t unwritten_ = 0;                     // pieces queued or being written
    int fd_ = -1;
    std::filesystem::path path_;
    std::exception_ptr error_;
    bool dropping_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace gelhold
