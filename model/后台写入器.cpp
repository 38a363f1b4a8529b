#include "model/后台写入器.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "model/存档写入错误.h"

namespace gelhold {

namespace {

// Enough to keep the disk busy while the next pieces are made, few enough
// that a disk slower than the encoding holds the caller back.
constexpr std::size_t kBuffers = 8;

[[noreturn]] void writeFailed(const std::filesystem::path& path) { throw 存档写入错误("无法写入", path, errno); }

void writeAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of nothing would leave errno as an older call set it.
        if (n == 0) errno = EIO;
        if (n <= 0) writeFailed(path);
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

后台写入器::后台写入器() : thread_([this] { 运行(); }) {}

后台写入器::~后台写入器() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void 后台写入器::开始(int fd, const std::filesystem::path& path) {
    std::unique_lock lock(mutex_);
    等写完(lock);
    fd_ = fd;
    path_ = path;
    error_ = nullptr;
    dropping_ = false;
}

void 后台写入器::写(std::span<const std::uint8_t> bytes) {
    std::unique_lock lock(mutex_);
    std::vector<std::uint8_t> buffer = 空缓冲(lock);
    lock.unlock();
    // A kept buffer has room for a piece already: no fresh memory.
    buffer.assign(bytes.begin(), bytes.end());
    lock.lock();
    queue_.push_back({std::move(buffer)});
    ++unwritten_;
    lock.unlock();
    changed_.notify_all();
}

void 后台写入器::写完() {
    std::unique_lock lock(mutex_);
    等写完(lock);
    if (error_) std::rethrow_exception(error_);
}

void 后台写入器::放弃() noexcept {
    std::unique_lock lock(mutex_);
    dropping_ = true;
    等写完(lock);
}

void 后台写入器::稍后关闭(int fd) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back({{}, fd});
    }
    changed_.notify_all();
}

std::vector<std::uint8_t> 后台写入器::空缓冲(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [&] { return error_ || !spare_.empty() || buffers_ < kBuffers; });
    if (error_) std::rethrow_exception(error_);
    if (spare_.empty()) {
        ++buffers_;
        return {};
    }
    std::vector<std::uint8_t> buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

void 后台写入器::等写完(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [&] { return unwritten_ == 0; });
}

void 后台写入器::运行() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        // Everything queued in one go: one flush for the pieces that came
        // while the last ones were written.
        std::vector<任务> batch = std::exchange(queue_, {});
        const bool skip = error_ || dropping_;
        const int fd = fd_;
        const std::filesystem::path path = path_;
        lock.unlock();

        std::exception_ptr error;
        if (!skip) {
            try {
                写出(batch, fd, path);
            } catch (...) {
                error = std::current_exception();
            }
        }
        for (const 任务& task : batch)
            if (task.closing >= 0) ::close(task.closing);

        lock.lock();
        if (error && !error_) error_ = error;
        for (任务& task : batch) {
            if (task.closing >= 0) continue;
            spare_.push_back(std::move(task.bytes));
            --unwritten_;
        }
        changed_.notify_all();
    }
}

void 后台写入器::写出(const std::vector<任务>& batch, int fd, const std::filesystem::path& path) {
    bool wrote = false;
    for (const 任务& task : batch) {
        if (task.closing >= 0) continue;
        writeAll(fd, task.bytes, path);
        wrote = true;
    }
    // On the disk now, while the caller makes the next pieces: the flush at
    // the end of the file then has only the last of them to wait for.
    if (wrote && ::fdatasync(fd) != 0) writeFailed(path);
}

}  // namespace gelhold
