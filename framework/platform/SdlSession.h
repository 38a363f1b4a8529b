#pragma once

namespace gelhold {

// SDL for the life of the object; one at a time per process. Its font and
// image libraries are loaded when first needed (TtfLibrary, ImageLibrary).
// Headless, video goes to the offscreen driver and sound to the dummy
// driver, whatever the environment says. A window needs a display: with
// none, the constructor throws PlatformError.
class SdlSession {
public:
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace gelhold
