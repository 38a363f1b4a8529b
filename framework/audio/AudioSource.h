#pragma once

#include <memory>
#include <string>

#include "framework/services/Installable.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

// What plays sound: the platform installs a mixer; without one (tests, or a
// machine without a sound device) sources stay silent but keep their state.
class AudioDevice : public Installable<AudioDevice> {
public:
    virtual ~AudioDevice() = default;
    // A handle for one playing clip, or -1 when it cannot play.
    virtual int play(const std::string& clipPath, bool loop, float volume) = 0;
    virtual void stop(int handle) = 0;
    virtual void pause(int handle) = 0;
    virtual void setVolume(int handle, float volume) = 0;
    virtual bool playing(int handle) = 0;
};

// A player of one clip at a time, attached to a scene object.
class AudioSource : public Component {
public:
    ~AudioSource() override { stop(); }

    float volume = 1;
    bool loop = false;
    std::string clip;

    void play();
    void pause();
    void stop();
    void setVolume(float v);
    bool isPlaying() const;

private:
    int handle_ = -1;
};

}  // namespace gelhold
