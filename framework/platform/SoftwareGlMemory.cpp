/*
 * Keeps one small file whose entire content is a description of the machine, and takes a
 * byte-for-byte match with it as the sign that OpenGL is software here. currentMachine() builds
 * the text from SDL, the environment and the device nodes, and the caller hands it to the
 * constructor. remembersSoftware() compares the file with it; rememberSoftware() replaces the file
 * with it.
 */
#include "framework/platform/SoftwareGlMemory.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

namespace gelhold {

namespace {

// What the driver loaders of Mesa and of the GL vendor-neutral dispatch read to choose a driver.
constexpr std::array kDriverEnvironment{"DISPLAY",        "WAYLAND_DISPLAY",           "LIBGL_ALWAYS_SOFTWARE",
                                        "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
                                        "__EGL_VENDOR_LIBRARY_FILENAMES", "LD_LIBRARY_PATH"};

// The device nodes a graphics driver makes: installing or removing one changes them.
std::string graphicsDevices() {
    std::vector<std::string> names;
    for (const char* folder : {"/dev/dri", "/dev"}) {
        // With an error code given, a folder that cannot be opened yields an empty range, so it
        // adds no names instead of throwing.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (std::string_view(folder) == "/dev/dri" || name.starts_with("nvidia")) names.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified; unsorted, the same devices could give another text and the
    // remembered answer would be lost.
    std::sort(names.begin(), names.end());
    std::string devices;
    for (const std::string& name : names) devices += " " + name;
    return devices;
}

}  // namespace

SoftwareGlMemory::SoftwareGlMemory(std::filesystem::path file, std::string machine)
    : file_(std::move(file)), machine_(std::move(machine)) {}

std::string SoftwareGlMemory::currentMachine(int display) {
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* name = SDL_GetDisplayName(display);
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(display, &bounds);
    std::string machine = fmt::format("SDL {}.{}.{}\nvideo {}\ndisplay {} {}x{}\ndevices{}\n", sdl.major, sdl.minor,
                                      sdl.patch, driver != nullptr ? driver : "", name != nullptr ? name : "", bounds.w,
                                      bounds.h, graphicsDevices());
    // An unset variable and an empty one both give "NAME=", so switching between the two keeps the
    // answer valid.
    for (const char* variable : kDriverEnvironment) {
        const char* value = std::getenv(variable);
        machine += fmt::format("{}={}\n", variable, value != nullptr ? value : "");
    }
    return machine;
}

bool SoftwareGlMemory::remembersSoftware() const {
    if (file_.empty()) return false;
    // A missing file reads as empty text, which cannot equal what currentMachine() returns.
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == machine_;
}

void SoftwareGlMemory::rememberSoftware() const {
    if (file_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path temporary = file_;
    // The process id keeps two running games from writing the same temporary file, and staying in
    // the same folder lets the rename replace the target in one step.
    temporary += fmt::format(".{}.tmp", getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << machine_;
        // Closing flushes the buffer, so a write that fails only then still shows in the check
        // below.
        out.close();
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) std::filesystem::rename(temporary, file_, error);
    if (error) std::filesystem::remove(temporary, error);
}

}  // namespace gelhold
