#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace gelhold {

// Only web links are handed on: "http://" or "https://" (either case), a
// host, and no blanks or control characters.
bool isOpenableLink(std::string_view url);

// Hands links to the desktop's opener. The link is one argument of the
// opener's command line, never parsed by a shell, and the opener's output
// stays off our standard output (the headless driver answers there).
class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open");
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // False when the link is refused or the opener could not be started.
    bool open(const std::string& url);

    // Collects openers that have finished, without waiting.
    void reap();
    // Waits until every opener started so far has finished.
    void waitForAll();

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace gelhold
