/*
 * Plays one clip at a time on the installed device. The calls that act on a playing clip go
 * through one helper, which yields no device when the handle is -1, so they do nothing while the
 * source is idle.
 */
#include "framework/audio/AudioSource.h"

#include "framework/storage/PackagedResources.h"

namespace gelhold {

namespace {
// The device, if there is one and the source holds a playing clip on it.
AudioDevice* deviceFor(int handle) { return handle >= 0 ? AudioDevice::installed() : nullptr; }
}  // namespace

void AudioSource::play() {
    // The old handle must be given up before a new one replaces it. If the clip is not located,
    // the source stays stopped.
    stop();
    if (AudioDevice::installed() == nullptr || clip.empty()) return;
    const auto file = PackagedResources::locate(clip);
    if (!file.empty()) handle_ = AudioDevice::installed()->play(file.string(), loop, volume);
}

void AudioSource::pause() {
    if (AudioDevice* d = deviceFor(handle_)) d->pause(handle_);
}

void AudioSource::stop() {
    if (AudioDevice* d = deviceFor(handle_)) d->stop(handle_);
    handle_ = -1;
}

void AudioSource::setVolume(float v) {
    // Kept without a device too, for the next play.
    volume = v;
    if (AudioDevice* d = deviceFor(handle_)) d->setVolume(handle_, v);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = deviceFor(handle_);
    return d != nullptr && d->playing(handle_);
}

}  // namespace gelhold
