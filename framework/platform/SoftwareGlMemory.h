#pragma once

#include <filesystem>
#include <string>

namespace gelhold {

// Whether this machine's OpenGL rasterises on the processor, as found out
// by an earlier start. Finding out means loading OpenGL, and under a
// virtual display or without a graphics driver that alone costs more than
// the rest of a start-up; a machine that turned out to have such an
// OpenGL goes straight to SDL's software renderer next time.
//
// The answer is kept under a description of what decides which OpenGL
// driver gets loaded (the video driver, the display, the environment that
// steers the driver loader, the device nodes of graphics drivers); when
// any of it differs the answer no longer applies and OpenGL is asked again. A wrong answer costs speed, never a
// picture: SDL's software renderer draws everything the game shows.
class SoftwareGlMemory {
public:
    // An empty file remembers nothing.
    SoftwareGlMemory(std::filesystem::path file, std::string machine);

    // The description of the current display and environment; needs SDL's video started.
    static std::string currentMachine(int display);

    bool remembersSoftware() const;
    // Kept for later starts; a file that cannot be written just means asking again.
    void rememberSoftware() const;

private:
    std::filesystem::path file_;
    std::string machine_;
};

}  // namespace gelhold
