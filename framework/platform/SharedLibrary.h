#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/storage/FileIdentity.h"

namespace gelhold {

// A library the loader opens when the game first needs it, instead of one
// linked in, whose loading (and that of everything it pulls in) every start
// would pay for. Its symbols are all bound at once and seen by nothing else;
// its code stays mapped after it is closed: unloading would unload what it
// pulled in too, whose start-up code can leave allocations behind that
// nothing would reach any more, and would run that code again at the next
// open.
class SharedLibrary {
public:
    // nullptr, with the loader's reason in `why`, when it cannot be opened.
    // The name is a constant of the program's, never taken from outside it.
    static std::unique_ptr<SharedLibrary> open(const char* name, std::string& why);
    // For a library the game cannot go without (`kind` says what it is for):
    // a PlatformError naming it and the loader's reason when it cannot be opened.
    static std::unique_ptr<SharedLibrary> openRequired(const char* name, const char* kind);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Fills a function slot with the symbol of that name, or notes it as missing.
    template <typename Function>
    void resolve(Function& slot, const char* symbol) {
        slot = reinterpret_cast<Function>(address(symbol));
    }
    // The symbols resolve() did not find, joined by "、"; empty when none.
    const std::string& missing() const { return missing_; }
    // A PlatformError naming the library and what it lacks, unless nothing is missing.
    void requireAll(const char* kind) const;

    // The files the loader mapped for the libraries, this one or among its
    // dependencies, that define these symbols, each once, as they are now;
    // a symbol that no library defines adds none.
    std::vector<IdentifiedFile> filesDefining(std::initializer_list<const char*> symbols) const;

private:
    SharedLibrary(const char* name, void* handle) : name_(name), handle_(handle) {}
    void* address(const char* symbol);

    const char* name_;
    void* handle_;
    std::string missing_;
};

// The one open instance of a library class L while anything holds it, else a
// new one from L::load(): a library initialised once however many hold it.
template <class L>
std::shared_ptr<const L> heldOrLoaded() {
    static std::mutex guard;
    static std::weak_ptr<const L> open;
    const std::lock_guard lock(guard);
    if (std::shared_ptr<const L> held = open.lock()) return held;
    std::shared_ptr<const L> loaded = L::load();
    open = loaded;
    return loaded;
}

}  // namespace gelhold
