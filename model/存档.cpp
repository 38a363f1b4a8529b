#include "model/存档.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/core/SystemErrorText.h"
#include "framework/memory/LargeBlocks.h"
#include "framework/storage/DeviceClock.h"
#include "framework/storage/PersistentData.h"
#include "framework/services/提示接收者.h"
#include "model/后台写入器.h"
#include "model/存档写入错误.h"
#include "model/资源.h"

namespace gelhold {

namespace {

// The screens' saves that failed in this process (存档::失败次数).
std::atomic<int> g_failedSaves{0};

// Larger than any save the game can make, small enough to refuse before reading.
constexpr std::uintmax_t kMaxSaveBytes = std::uintmax_t{256} << 20;

[[noreturn]] void systemError(const char* what, const std::filesystem::path& path) {
    throw 存档写入错误(what, path, errno);
}

// Closes the descriptor when it goes out of scope, a write abandoned half way too.
struct FileDescriptor {
    int fd = -1;
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The thread every save is written on, started with the first.
后台写入器& writingThread() {
    static 后台写入器 thread;
    return thread;
}

void syncDirectory(const std::filesystem::path& dir) {
    FileDescriptor d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY)};
    if (d.fd >= 0) ::fsync(d.fd);
}

std::filesystem::path withSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

std::filesystem::path temporaryFile(const std::filesystem::path& path, pid_t pid) {
    return withSuffix(path, fmt::format(".{}.tmp", pid));
}

// The second name the old save gets on its way to becoming the backup.
std::filesystem::path backupLink(const std::filesystem::path& path) { return withSuffix(path, ".bak.new"); }

// The pid in a name as temporaryFile makes it ("存档.txt.<pid>.tmp"); 0 for
// any other name, leading zeros, signs and numbers out of range included.
pid_t temporaryFileOwner(const std::string& name, const std::string& saveName) {
    const std::string prefix = saveName + ".";
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
    const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.front() < '1' || digits.front() > '9') return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    return error == std::errc{} && end == digits.data() + digits.size() ? pid : 0;
}

// Another process is running under that id (one we may not signal counts):
// it may be another game writing the same save right now.
bool anotherProcessRuns(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

// A file's bytes, read whole. A small file's memory is the C library's, left
// uncleared, as the read overwrites every byte; a big save's is a fresh
// mapping of its own, whose pages are few and huge.
class FileBytes {
public:
    explicit FileBytes(std::size_t size)
        : size_(size), data_(static_cast<std::uint8_t*>(LargeBlocks::allocateSized(size))) {
        if (data_ == nullptr && size != 0) throw std::bad_alloc();
    }
    ~FileBytes() { LargeBlocks::releaseSized(data_, size_); }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::uint8_t* data() { return data_; }
    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

private:
    std::size_t size_;
    std::uint8_t* data_;
};

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular;
}

// Nothing of ours is writing at start-up, so a temporary file is a killed
// write's, unless its process still runs. The backup link is shared by every
// writer; it is left while any other writer may be half way.
void 清理残留(const std::filesystem::path& path) {
    std::error_code error;
    std::vector<std::filesystem::path> leftovers;
    bool anotherWriter = false;
    const std::string saveName = path.filename().string();
    for (std::filesystem::directory_iterator it(path.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const pid_t owner = temporaryFileOwner(it->path().filename().string(), saveName);
        if (owner == 0 || !isRegularFile(it->path())) continue;
        if (anotherProcessRuns(owner))
            anotherWriter = true;
        else
            leftovers.push_back(it->path());
    }
    if (!anotherWriter && isRegularFile(backupLink(path))) leftovers.push_back(backupLink(path));
    for (const auto& leftover : leftovers) std::filesystem::remove(leftover, error);
}

// The old save becomes the backup under a second name first (a copy where the
// file system has no links), so a failure half way leaves the old backup whole.
// A backup that cannot be made does not stop the save. Returns the old backup
// held open: replacing it frees its blocks, which takes as long as a small
// save; it is done at its last close, which the caller chooses.
FileDescriptor keepBackup(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    const std::filesystem::path linking = backupLink(path);
    const std::filesystem::path backup = withSuffix(path, ".bak");
    std::filesystem::remove(linking, error);
    if (::link(path.c_str(), linking.c_str()) != 0) std::filesystem::copy_file(path, linking, error);
    FileDescriptor old;
    if (!error) {
        old.fd = ::open(backup.c_str(), O_RDONLY | O_CLOEXEC);
        std::filesystem::rename(linking, backup, error);
    }
    if (error) std::filesystem::remove(linking, error);
    return old;
}

// A save on its way to its file: a temporary file in the same directory,
// written piece by piece on the writing thread, that takes the save's name
// once it is complete and on disk, the old save becoming the backup. Removed
// if it never does.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& path)
        : path_(path), temporary_(temporaryFile(path, ::getpid())) {
        if (std::error_code error; !std::filesystem::create_directories(path.parent_path(), error) && error)
            throw 存档写入错误("无法创建目录", path.parent_path(), error.value());
        file_.fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file_.fd < 0) systemError("无法创建", temporary_);
        writingThread().开始(file_.fd, temporary_);
    }
    ~TemporaryFile() {
        if (replaced_) return;
        writingThread().放弃();
        std::error_code error;
        std::filesystem::remove(temporary_, error);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The piece is written and flushed while the next one is made.
    void write(std::span<const std::uint8_t> bytes) { writingThread().写(bytes); }

    void replace() {
        writingThread().写完();
        if (::fsync(file_.fd) != 0) systemError("无法写入", temporary_);
        ::close(std::exchange(file_.fd, -1));
        // The new save takes the old one's name in one atomic step.
        FileDescriptor oldBackup = keepBackup(path_);
        if (::rename(temporary_.c_str(), path_.c_str()) != 0) systemError("无法替换", path_);
        replaced_ = true;
        syncDirectory(path_.parent_path());
        // After the flush of the directory, so that it does not wait for
        // the old backup's blocks too.
        if (oldBackup.fd >= 0) {
            writingThread().稍后关闭(oldBackup.fd);
            oldBackup.fd = -1;
        }
    }

private:
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    FileDescriptor file_;
    bool replaced_ = false;
};

}  // namespace

std::filesystem::path 存档::文件() { return PersistentData::root() / "vopra" / "存档.txt"; }

std::filesystem::path 存档::备份文件() { return PersistentData::root() / "vopra" / "存档.txt.bak"; }

void 存档::准备写入() { std::signal(SIGXFSZ, SIG_IGN); }

std::unique_ptr<存档数据> 存档::读取存档() {
    const std::filesystem::path path = 文件();
    清理残留(path);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::make_unique<存档数据>();
    std::unique_ptr<存档数据> data;
    读取文件(path, [&](std::span<const std::uint8_t> bytes) { data = 解码(bytes); });
    return data;
}

void 存档::读取文件(const std::filesystem::path& path, const 字节用途& use) {
    const auto refuse = [&](const std::string& why) {
        throw std::runtime_error(fmt::format("无法读取存档 {}：{}", path.string(), why));
    };
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) refuse(systemErrorText(error.value()));
    if (size > kMaxSaveBytes) refuse(fmt::format("文件有 {} 字节，超出上限", size));
    FileBytes bytes(static_cast<std::size_t>(size));
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) refuse(systemErrorText(errno));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        refuse(errno != 0 ? systemErrorText(errno) : "文件比读取开始时短");
    try {
        use(bytes.bytes());
    } catch (const std::exception& e) {
        refuse(e.what());
    }
}

void 存档::存储存档(盖时间 stamp) {
    存档数据& data = *资源::单例().存档数据;
    if (玩家* slot = data.当前存档(); slot != nullptr && stamp == 盖时间::是) slot->存档时间 = DeviceClock::saveTime();
    存储(data);
}

void 存档::存储(const 存档数据& data) {
    TemporaryFile file(文件());
    编码(data, [&](std::span<const std::uint8_t> piece) { file.write(piece); });
    file.replace();
}

bool 存档::尝试存储(盖时间 stamp) {
    try {
        存储存档(stamp);
        return true;
    } catch (const std::exception& e) {
        ++g_failedSaves;
        // The toast in the player's words; the log with the file and the system's.
        const auto* refused = dynamic_cast<const 存档写入错误*>(&e);
        显示提示(std::string("存档失败，上一次的存档仍然完好：") + (refused ? refused->原因() : "写入时出错"));
        Log::write(std::string("存档失败：") + e.what());
        return false;
    }
}

int 存档::失败次数() { return g_failedSaves; }

void 存档::安全写入(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    TemporaryFile file(path);
    file.write(bytes);
    file.replace();
}

}  // namespace gelhold
