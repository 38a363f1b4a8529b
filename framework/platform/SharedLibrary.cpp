/*
 * Loads shared libraries at run time and finds their functions by name. A failed lookup only adds
 * the name to a list, so requireAll belongs after the last lookup and reports all missing names in
 * one error.
 */
#include "framework/platform/SharedLibrary.h"

#include <dlfcn.h>

#include <algorithm>

#include <fmt/format.h>

#include "framework/platform/PlatformError.h"

namespace gelhold {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const char* name, std::string& why) {
    // RTLD_NOW makes a library with unresolved functions fail here, not at a later call.
    // RTLD_NODELETE keeps its code mapped after dlclose, so addresses already handed out stay
    // valid.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        why = dlerror();
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(name, handle));
}

std::unique_ptr<SharedLibrary> SharedLibrary::openRequired(const char* name, const char* kind) {
    std::string why;
    std::unique_ptr<SharedLibrary> library = open(name, why);
    if (!library) throw PlatformError(fmt::format("无法载入{} {}（{}）", kind, name, why));
    return library;
}

void SharedLibrary::requireAll(const char* kind) const {
    if (!missing_.empty()) throw PlatformError(fmt::format("{} {} 缺少 {}", kind, name_, missing_));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::address(const char* symbol) {
    void* found = dlsym(handle_, symbol);
    if (found == nullptr) missing_ += (missing_.empty() ? "" : "、") + std::string(symbol);
    return found;
}

// dlsym also searches the library's own dependencies, so dladdr is asked which file really holds
// each symbol. Two symbols from one file give one entry; a symbol not found, or a file without an
// identity, gives none.
std::vector<IdentifiedFile> SharedLibrary::filesDefining(std::initializer_list<const char*> symbols) const {
    std::vector<IdentifiedFile> files;
    for (const char* symbol : symbols) {
        Dl_info info{};
        void* found = dlsym(handle_, symbol);
        if (found == nullptr || dladdr(found, &info) == 0 || info.dli_fname == nullptr) continue;
        const std::filesystem::path file = info.dli_fname;
        const std::optional<std::uint64_t> identity = fileIdentity(file);
        const bool seen = std::any_of(files.begin(), files.end(), [&](const IdentifiedFile& f) { return f.path == file; });
        if (identity && !seen) files.push_back({file, *identity});
    }
    return files;
}

}  // namespace gelhold
