/*
 * Plays a clip through the installed device and remembers the handle it returned. A handle of -1
 * means nothing is held, and every later call checks for it before reaching the device.
 */
#include "framework/AudioSource.h"

#include "framework/PackagedResources.h"

namespace gelhold {

namespace {
AudioDevice* g_device = nullptr;
}

void AudioDevice::install(AudioDevice* device) { g_device = device; }
AudioDevice* AudioDevice::installed() { return g_device; }

void AudioSource::play() {
    // Releases the previous clip first, since the single handle is about to be overwritten.
    stop();
    if (g_device == nullptr || clip.empty()) return;
    const auto file = PackagedResources::locate(clip);
    if (!file.empty()) handle_ = g_device->play(file.string(), loop, volume);
}

void AudioSource::pause() {
    if (g_device != nullptr && handle_ >= 0) g_device->pause(handle_);
}

void AudioSource::stop() {
    if (g_device != nullptr && handle_ >= 0) g_device->stop(handle_);
    handle_ = -1;
}

void AudioSource::setVolume(float v) {
    // Stored even when silent, so the next play starts at this volume.
    volume = v;
    if (g_device != nullptr && handle_ >= 0) g_device->setVolume(handle_, v);
}

bool AudioSource::isPlaying() const { return g_device != nullptr && handle_ >= 0 && g_device->playing(handle_); }

}  // namespace gelhold
