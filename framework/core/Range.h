#pragma once

namespace gelhold {

// Two bounds, lower first; which ends are included is up to the user.
template <class T>
struct Range {
    T lower{};
    T upper{};

    bool operator==(const Range&) const = default;
};

}  // namespace gelhold
