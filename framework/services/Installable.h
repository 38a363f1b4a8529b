#pragma once

namespace gelhold {

// A service the platform provides to the engine (the machine, sprite sizes,
// sound): one instance at a time, installed by whoever owns it and removed
// again (nullptr) before it goes; nullptr when there is none.
template <class T>
class Installable {
public:
    static void install(T* service) { installed_ = service; }
    static T* installed() { return installed_; }

private:
    static inline T* installed_ = nullptr;
};

}  // namespace gelhold
