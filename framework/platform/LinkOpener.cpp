/*
 * Opens a web link by starting a program with the link as its argument, without waiting for it to
 * finish. open checks the link, spawns the program and records the child's process id. Each later
 * open, and the destructor, collect the children that have ended, so that they do not stay behind
 * as zombies; waitForAll blocks until the recorded ones are done.
 */
#include "framework/platform/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gelhold {

namespace {

// The prefix must be given in lower case, as only the characters of `s` are lowered.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char wanted, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == wanted;
           });
}

// Closes the file actions whatever way the spawn goes.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

bool isOpenableLink(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses spaces and control characters; bytes from 0x80 up pass, so UTF-8 text in a link
        // is accepted.
        return u <= 0x20 || u == 0x7F;
    });
}

LinkOpener::LinkOpener(std::string program) : program_(std::move(program)) {}

LinkOpener::~LinkOpener() { reap(); }

bool LinkOpener::open(const std::string& url) {
    reap();
    if (!isOpenableLink(url)) return false;
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // argv takes pointers to writable characters, hence the copies. No shell is involved, so a "&"
    // in the link reaches the program unchanged.
    std::string program = program_, link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    // The result is an error number, 0 on success; a program name without a slash is searched for
    // in PATH.
    if (posix_spawnp(&child, program.c_str(), actions.get(), nullptr, argv, environ) != 0) return false;
    children_.push_back(child);
    return true;
}

void LinkOpener::reap() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t r = waitpid(child, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it listed. ECHILD means there is
        // no such child left to wait for, so it is dropped too.
        return r == child || (r < 0 && errno == ECHILD);
    });
}

void LinkOpener::waitForAll() {
    for (pid_t child : children_) {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other error ends it for
        // this child.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace gelhold
