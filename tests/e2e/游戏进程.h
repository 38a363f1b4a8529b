#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gelhold {

// The real game, started headless in a child process on a data and config
// directory of the test's, spoken to one command a line.
class 游戏进程 {
public:
    游戏进程(const std::filesystem::path& dataDir, const std::filesystem::path& configDir, int seed,
             const std::string& clock = "2026-12-22 10:00:00", const std::vector<std::string>& extra = {});
    ~游戏进程();
    游戏进程(const 游戏进程&) = delete;
    游戏进程& operator=(const 游戏进程&) = delete;

    // The answer to one command; {"ok":false,…} answers come back as they are.
    nlohmann::json 命令(const std::string& line);
    // The same, failing the test when the answer is not ok.
    nlohmann::json 必须(const std::string& line);
    // Quits and returns the exit code.
    int 退出();

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

// A fresh temporary directory per test, removed afterwards.
std::filesystem::path 临时目录(const std::string& name);

}  // namespace gelhold
