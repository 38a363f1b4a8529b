#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gelhold {

// The real game, started headless in a child process on a data and config
// directory of the test's, spoken to one command a line.
//
// The game's standard error goes to a file in the config directory. When the
// game ends — by 退出(), on its own, or when the test forgets and the
// destructor quits it — the test fails if the game died by a signal, exited
// non-zero (unless the test said it expects that), or a sanitizer reported
// anything. A game that does not answer in time is killed and the test fails
// naming the command.
class 游戏进程 {
public:
    // The binary under test; the stand-alone random player may point it elsewhere.
    static std::string 程序;

    游戏进程(const std::filesystem::path& dataDir, const std::filesystem::path& configDir, int seed,
             const std::string& clock = "2026-12-22 10:00:00", const std::vector<std::string>& extra = {});
    ~游戏进程();
    游戏进程(const 游戏进程&) = delete;
    游戏进程& operator=(const 游戏进程&) = delete;

    // The answer to one command; {"ok":false,…} answers come back as they are.
    // Once the game has ended every command answers {"ok":false,…}.
    nlohmann::json 命令(const std::string& line);
    // The same, failing the test when the answer is not ok.
    nlohmann::json 必须(const std::string& line);
    // Quits (unless the game already ended) and returns the exit code,
    // 128 + the signal's number for a game that died by one.
    int 退出();
    // Closes the game another way and waits for it to end; the same code as 退出().
    int 发信号(int signal);
    int 关闭输入();

    // For a test of a start-up that must fail: a non-zero exit is then no failure
    // of its own (the test asserts the code). Sanitizer reports and signals still fail it.
    void 预期非零退出() { 预期非零_ = true; }
    // True once the game has ended, on its own or by 退出().
    bool 已结束() const { return pid_ <= 0; }
    // What the game has written to its standard error so far.
    std::string 标准错误() const;

    // How long the answer to a command may take: a few seconds, more for commands
    // that run many frames or write a file, never more than half a minute.
    static std::chrono::milliseconds 回答时限(const std::string& line);

private:
    enum class 读取 { 一行, 结束, 超时 };
    void 生成(std::vector<std::string> args);
    读取 读一行(std::string& line, std::chrono::steady_clock::time_point deadline);
    void 写(const std::string& text);
    // Closes the game's input and waits for its output to end, then checks how it ended.
    int 等到结束(const std::string& what, bool closeInput);
    // Reaps the child and checks how it ended; kills it first when asked.
    void 收场(bool kill);
    void 检查结局(int status);
    // The last commands, and the game's standard error, for a failure's message.
    std::string 经过() const;
    std::string 错误输出() const;

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
    std::filesystem::path stderrFile_;
    std::deque<std::string> recent_;
    bool firstAnswer_ = true;
    bool 预期非零_ = false;
    int exitCode_ = -1;
};

// A fresh temporary directory per test, removed afterwards.
std::filesystem::path 临时目录(const std::string& name);

// The settings.xml every end-to-end game runs with: rewarded videos end at
// once (or run for videoSeconds), the gift codes are 111 and 222, and the
// community link is one no browser is asked to open.
void 写入测试设置(const std::filesystem::path& configDir, int videoSeconds = 0);

}  // namespace gelhold
