#include "游戏进程.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace gelhold {

游戏进程::游戏进程(const std::filesystem::path& dataDir, const std::filesystem::path& configDir, int seed,
                   const std::string& clock, const std::vector<std::string>& extra) {
    // A game that stopped early closes its end of the pipe; writing to it must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args{GELHOLD_BINARY, "--headless", "--seed", std::to_string(seed), "--data-dir",
                                  dataDir.string(), "--config-dir", configDir.string(), "--resources",
                                  GELHOLD_SOURCE_DATA_DIR, "--clock", clock};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
}

游戏进程::~游戏进程() {
    if (pid_ > 0) 退出();
}

nlohmann::json 游戏进程::命令(const std::string& line) {
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
    std::string answer;
    std::array<char, 65536> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), out_) != nullptr) {
        answer += buffer.data();
        if (!answer.empty() && answer.back() == '\n') break;
    }
    if (answer.empty()) return {{"ok", false}, {"error", "游戏没有回答：" + line}};
    return nlohmann::json::parse(answer);
}

nlohmann::json 游戏进程::必须(const std::string& line) {
    nlohmann::json answer = 命令(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << " → " << answer.dump();
    return answer;
}

int 游戏进程::退出() {
    if (pid_ <= 0) return -1;
    std::fputs("quit\n", in_);
    std::fclose(in_);
    std::fclose(out_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path 临时目录(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("gelhold-e2e-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace gelhold
