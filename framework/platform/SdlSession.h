#pragma once

namespace gelhold {

// SDL and its font and image libraries for the life of the object; one at a
// time per process. Headless, video goes to the offscreen driver and sound
// to the dummy driver, whatever the environment says.
class SdlSession {
public:
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace gelhold
