#include "framework/platform/SharedLibrary.h"

#include <dlfcn.h>

#include <fmt/format.h>

#include "framework/platform/PlatformError.h"

namespace gelhold {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const char* name, std::string& why) {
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

std::filesystem::path SharedLibrary::fileDefining(const char* symbol) const {
    Dl_info info{};
    void* found = dlsym(handle_, symbol);
    if (found == nullptr || dladdr(found, &info) == 0 || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}

}  // namespace gelhold
