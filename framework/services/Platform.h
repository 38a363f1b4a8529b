#pragma once

#include <string>

#include "framework/core/Geometry.h"
#include "framework/services/Installable.h"

namespace gelhold {

// The services of the machine the game runs on that the game itself asks
// for: the screen size, opening a link, quitting. The platform layer installs
// the real one at start-up.
class Platform : public Installable<Platform> {
public:
    virtual ~Platform() = default;
    // In pixels.
    virtual Vec2 screenSize() const = 0;
    // Opens an http(s) link with the desktop's opener; false when it could not.
    virtual bool openLink(const std::string& url) = 0;
};

}  // namespace gelhold
