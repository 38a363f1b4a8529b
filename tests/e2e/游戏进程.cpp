/*
 * Runs the game as a child process and talks to it over two pipes: one command line goes to its
 * standard input, one line of JSON comes back from its standard output, and standard error goes to
 * a file. 命令 gives every answer a deadline, and a game that misses it is killed. However the
 * process ends, 收场 collects it once and keeps the exit code; unless it was killed for lateness,
 * 检查结局 then turns sanitizer reports, signals and unexpected codes into test failures.
 */
#include "游戏进程.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace gelhold {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto 基本时限 = 5s;
constexpr auto 最长时限 = 30s;
// Saving, tearing down and the leak check after quit.
constexpr auto 退出时限 = 10s;
// Loading fonts, tables and the save under the sanitizers comes on top of the first command.
constexpr auto 启动时间 = 20s;
// A frame of the sanitizer build, generously.
constexpr auto 每帧 = 40ms;
constexpr std::size_t 记住的命令 = 12;

// Markers of a report by AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer.
constexpr std::array 报告标记{"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "WARNING: AddressSanitizer",
                             "runtime error:",          "SUMMARY: AddressSanitizer", "SUMMARY: LeakSanitizer",
                             "SUMMARY: UndefinedBehaviorSanitizer"};

// Where the first report's line starts (UndefinedBehaviorSanitizer puts the
// source position before its marker), or npos.
std::size_t 报告位置(const std::string& text) {
    // npos is the largest value, so a marker that does not occur never wins the minimum.
    std::size_t first = std::string::npos;
    for (const char* marker : 报告标记) first = std::min(first, text.find(marker));
    if (first == std::string::npos) return first;
    const std::size_t line = text.rfind('\n', first);
    // Steps past the line break to the start of the line; a report on the very first line starts
    // at 0.
    return line == std::string::npos ? 0 : line + 1;
}

// The part of the game's standard error worth showing: from the first report
// on, or else its end.
std::string 摘录(const std::string& text) {
    constexpr std::size_t 长度 = 6000;
    const std::size_t report = 报告位置(text);
    if (report != std::string::npos) return text.substr(report, 长度);
    return text.size() <= 长度 ? text : "…" + text.substr(text.size() - 长度);
}

// The number after a command's name, or 0 when there is none.
double 参数(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    double value = 0;
    in >> command >> value;
    // "frames 30" gives 30; "panels" leaves the stream failed and gives 0.
    return in ? value : 0;
}

// The C view of argv or environ: pointers into the strings, then a null.
std::vector<char*> 指针表(std::vector<std::string>& strings) {
    // The pointers belong to the strings passed in, which must stay alive and unchanged while the
    // table is used.
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

int 下一个编号() {
    // Numbers the processes of this test run, so two games on one config directory write to
    // different error files.
    static int n = 0;
    return ++n;
}

}  // namespace

std::string 游戏进程::程序 = GELHOLD_BINARY;

游戏进程::游戏进程(const std::filesystem::path& dataDir, const std::filesystem::path& configDir, int seed,
                   const std::string& clock, const std::vector<std::string>& extra)
    : stderrFile_(configDir / ("gelhold-stderr-" + std::to_string(下一个编号()) + ".txt")) {
    // A game that stopped early closes its end of the pipe; writing to it must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args{程序,     "--headless",      "--seed",    std::to_string(seed),
                                  "--data-dir", dataDir.string(), "--config-dir", configDir.string(),
                                  "--resources", GELHOLD_SOURCE_DATA_DIR, "--clock", clock,
                                  // Rasterised sprites stay with the test, out of the real home.
                                  "--cache-dir", (configDir / "cache").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // Has to come before 生成, which creates the error file in this directory.
    std::filesystem::create_directories(configDir);
    生成(args);
}

void 游戏进程::生成(std::vector<std::string> args) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    // A report of undefined behaviour is worth more with the stack that led to it.
    if (std::getenv("UBSAN_OPTIONS") == nullptr) env.emplace_back("UBSAN_OPTIONS=print_stacktrace=1");

    int toChild[2], fromChild[2];
    // With O_CLOEXEC the child keeps only the copies made for descriptors 0 to 2. If it inherited
    // the writing end of its own input, closing ours would never show it the end of input.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const int err = open(stderrFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (err < 0) throw std::runtime_error("cannot create " + stderrFile_.string());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    // posix_spawn returns its error instead of setting errno, and both pointer tables live until
    // the call is over.
    const int rc = posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, 指针表(args).data(), 指针表(env).data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. While it held the writing end of the output, reading
    // would never reach the end after the game has gone.
    close(toChild[0]);
    close(fromChild[1]);
    close(err);
    in_ = toChild[1];
    out_ = fromChild[0];
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
    }
}

游戏进程::~游戏进程() {
    // A test that never calls 退出 still gets the game closed here, along with the checks on how it
    // ended.
    if (!已结束()) 退出();
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

// The time allowed grows with the frames asked for: "frames 30" gets 5 s + 30 × 40 ms = 6.2 s, and
// "wait 2" counts as 120 frames and gets 9.8 s. The bounds on the number keep the conversion to
// int in range, and no command gets more than 30 s.
std::chrono::milliseconds 游戏进程::回答时限(const std::string& line) {
    const std::string command = line.substr(0, line.find(' '));
    std::chrono::milliseconds limit = 基本时限;
    if (command == "frames") limit += static_cast<int>(std::max(0.0, std::min(参数(line), 1e6))) * 每帧;
    if (command == "wait") limit += static_cast<int>(std::max(0.0, std::min(参数(line), 1e4)) * 60) * 每帧;
    if (command == "screenshot") limit = 3 * 基本时限;
    return std::min<std::chrono::milliseconds>(limit, 最长时限);
}

nlohmann::json 游戏进程::命令(const std::string& line) {
    if (已结束()) return {{"ok", false}, {"error", "游戏已经结束：" + line}};
    recent_.push_back(line);
    if (recent_.size() > 记住的命令) recent_.pop_front();
    // The first command also waits for start-up, so "frames 3" sent first gets 5.12 s + 20 s.
    const auto deadline = Clock::now() + 回答时限(line) + (firstAnswer_ ? 启动时间 : 0s);
    firstAnswer_ = false;
    写(line + "\n");
    std::string answer;
    switch (读一行(answer, deadline)) {
        case 读取::一行: break;
        case 读取::结束:
            // The output has ended, so the process is only waited for, and 检查结局 reports why it
            // went.
            收场(false);
            return {{"ok", false}, {"error", "游戏没有回答就结束了：" + line}};
        case 读取::超时:
            // Reported before 收场, which says nothing itself about a game it had to kill.
            ADD_FAILURE() << "游戏在 " << 回答时限(line).count() << " ms 内没有回答“" << line << "”，已结束它" << 经过()
                          << 错误输出();
            收场(true);
            return {{"ok", false}, {"error", "游戏没有及时回答：" + line}};
    }
    try {
        return nlohmann::json::parse(answer);
    } catch (const nlohmann::json::exception& e) {
        ADD_FAILURE() << "“" << line << "”的回答不是 JSON（" << e.what() << "）：" << answer;
        return {{"ok", false}, {"error", "回答不是 JSON"}};
    }
}

nlohmann::json 游戏进程::必须(const std::string& line) {
    nlohmann::json answer = 命令(line);
    // EXPECT lets the test go on, so the caller still gets the answer and later failures show as
    // well.
    EXPECT_TRUE(answer.value("ok", false)) << line << " → " << answer.dump();
    return answer;
}

int 游戏进程::退出() {
    // Once the game has ended, further calls return the same code.
    if (已结束()) return exitCode_;
    写("quit\n");
    return 等到结束("quit", true);
}

int 游戏进程::发信号(int signal) {
    if (已结束()) return exitCode_;
    kill(pid_, signal);
    // The input stays open: the signal alone must end the game.
    const int code = 等到结束(std::string("信号 ") + strsignal(signal), false);
    // Closed only after the wait, so the end of input cannot have been what stopped the game.
    close(in_);
    in_ = -1;
    return code;
}

int 游戏进程::关闭输入() { return 已结束() ? exitCode_ : 等到结束("输入结束", true); }

int 游戏进程::等到结束(const std::string& what, bool closeInput) {
    recent_.push_back(what);
    if (closeInput) {
        close(in_);
        in_ = -1;
    }
    // Any answer still coming is of no interest; the end of the output is.
    std::string rest;
    读取 got = 读取::一行;
    // One deadline covers all the remaining lines, so a game that keeps printing cannot put it
    // off.
    const auto deadline = Clock::now() + 退出时限;
    while (got == 读取::一行) got = 读一行(rest, deadline);
    if (got == 读取::超时) ADD_FAILURE() << "游戏在" << what << "之后没有退出，已结束它" << 经过() << 错误输出();
    收场(got == 读取::超时);
    return exitCode_;
}

void 游戏进程::写(const std::string& text) {
    if (in_ < 0) return;
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of the text; the loop sends the rest.
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the game has gone; reading its output will tell how
        done += static_cast<std::size_t>(n);
    }
}

游戏进程::读取 游戏进程::读一行(std::string& line, Clock::time_point deadline) {
    while (true) {
        // One read can bring several lines or part of one. What follows the line break stays in
        // pending_ for the next call: after "a\nb" the call returns "a" and keeps "b".
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return 读取::一行;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than a millisecond is cut to zero and counts as late; otherwise poll would be
        // called again and again without waiting.
        if (left <= 0ms) return 读取::超时;
        pollfd p{out_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return 读取::超时;
        std::array<char, 65536> buffer;
        const ssize_t n = read(out_, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        // An unfinished last line is not handed out: without its line break it is no complete
        // answer.
        if (n <= 0) return 读取::结束;
        pending_.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

void 游戏进程::收场(bool kill) {
    if (kill) ::kill(pid_, SIGKILL);
    int status = 0;
    // Repeated only when a signal interrupts the wait. Afterwards pid_ is -1, so a number the
    // system may give to another process is not used again.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // Follows the shell's convention: a game ended by SIGTERM, signal 15, gives 143.
    exitCode_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    if (!kill) 检查结局(status);
}

void 游戏进程::检查结局(int status) {
    std::string faults;
    // A sanitizer report counts even when the exit code is 0. The process has been waited for by
    // now, so the file holds all it wrote.
    if (报告位置(标准错误()) != std::string::npos) faults += "消毒器报告了问题；";
    if (WIFSIGNALED(status))
        faults += std::string("游戏被信号 ") + std::to_string(WTERMSIG(status)) + "（" + strsignal(WTERMSIG(status)) + "）结束；";
    else if (exitCode_ != 0 && !预期非零_)
        faults += "游戏退出码为 " + std::to_string(exitCode_) + "；";
    // All the faults go into one failure, with the last commands and the error output beside them.
    if (!faults.empty()) ADD_FAILURE() << faults << 经过() << 错误输出();
}

std::string 游戏进程::经过() const {
    std::string out = "\n最后的命令：";
    for (const auto& line : recent_) out += "\n  " + line.substr(0, 200);
    return out;
}

std::string 游戏进程::标准错误() const {
    std::ifstream in(stderrFile_);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string 游戏进程::错误输出() const {
    const std::string text = 标准错误();
    if (text.empty()) return "\n（标准错误为空）";
    return "\n标准错误（" + stderrFile_.string() + "）：\n" + 摘录(text);
}

std::filesystem::path 临时目录(const std::string& name) {
    // The process number keeps test programs that run at the same time apart; a directory left
    // under the same name is emptied first.
    const auto dir = std::filesystem::temp_directory_path() / ("gelhold-e2e-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void 写入测试设置(const std::filesystem::path& configDir, int videoSeconds) {
    std::filesystem::create_directories(configDir);
    std::ofstream(configDir / "settings.xml") << R"(<settings><setting key="激励视频时长" value=")" << videoSeconds
                                              << R"("/><setting key="礼包码一" value="111"/><setting key="礼包码二" value="222"/>)"
                                                 R"(<setting key="玩家群链接" value="不是网址"/></settings>)";
}

}  // namespace gelhold
