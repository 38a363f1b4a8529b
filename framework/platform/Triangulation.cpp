/*
 * Cuts a polygon into triangles by ear clipping: corners are removed one at a time, each either
 * flat or the tip of a triangle that contains no other corner. triangulate() works out the winding
 * and a tolerance for flatness, and EarClipper uses both for every test. When no corner can be
 * removed, the rest is split as a fan.
 */
#include "framework/platform/Triangulation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace gelhold {

namespace {

// Twice the signed area of the triangle a, b, c: positive when counter-clockwise.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float signedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    // j trails i and starts at the last corner, so the closing edge is counted too. The square
    // (0,0), (2,0), (2,2), (0,2) sums to 8 and gives 4; the reverse order gives -4.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += p[j].x * p[i].y - p[i].x * p[j].y;
    return twice / 2;
}

bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float orientation) {
    // Multiplying by the orientation lets one test serve both windings. Points exactly on an edge
    // do not count as inside.
    return cross(a, b, p) * orientation > 0 && cross(b, c, p) * orientation > 0 && cross(c, a, p) * orientation > 0;
}

class EarClipper {
public:
    // p is kept by reference and must outlive the clipper. left_ holds the indices of the corners
    // still to be clipped, in polygon order.
    EarClipper(const std::vector<Vec2>& p, float orientation, float epsilon)
        : p_(p), orientation_(orientation), epsilon_(epsilon) {
        for (std::size_t i = 0; i < p.size(); ++i) left_.push_back(static_cast<int>(i));
    }

    std::vector<int> run() {
        // Each successful clipOne() removes exactly one corner, so the loop ends.
        while (left_.size() > 3)
            if (!clipOne()) return fanOfRest();
        if (left_.size() == 3 && std::abs(area(0)) > epsilon_) emit(0);
        return std::move(out_);
    }

private:
    Vec2 at(std::size_t k) const { return p_[static_cast<std::size_t>(left_[k % left_.size()])]; }
    // Adds size - 1 instead of subtracting 1, since the unsigned k would wrap below zero at corner
    // 0.
    float area(std::size_t k) const { return cross(at(k + left_.size() - 1), at(k), at(k + 1)); }

    void emit(std::size_t k) {
        const std::size_t n = left_.size();
        out_.insert(out_.end(), {left_[(k + n - 1) % n], left_[k], left_[(k + 1) % n]});
    }

    bool isEar(std::size_t k) const {
        // Rejects reflex corners, whose area has the opposite sign to the polygon's.
        if (area(k) * orientation_ <= epsilon_) return false;
        const std::size_t n = left_.size();
        const Vec2 a = at(k + n - 1), b = at(k), c = at(k + 1);
        for (std::size_t m = 0; m < n; ++m) {
            if (m == k || m == (k + 1) % n || m == (k + n - 1) % n) continue;
            const Vec2 q = at(m);
            if (q == a || q == b || q == c) continue;
            if (inside(q, a, b, c, orientation_)) return false;
        }
        return true;
    }

    // Removes one corner: one that adds no area, else an ear.
    bool clipOne() {
        for (std::size_t k = 0; k < left_.size(); ++k)
            if (std::abs(area(k)) <= epsilon_) {
                // No triangle is emitted for a flat corner, and its neighbours become adjacent.
                left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(k));
                return true;
            }
        for (std::size_t k = 0; k < left_.size(); ++k)
            if (isEar(k)) {
                emit(k);
                left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(k));
                return true;
            }
        return false;
    }

    // A polygon that crosses itself has no ear left; a fan still covers most of it.
    std::vector<int> fanOfRest() {
        for (std::size_t k = 1; k + 1 < left_.size(); ++k) out_.insert(out_.end(), {left_[0], left_[k], left_[k + 1]});
        return std::move(out_);
    }

    const std::vector<Vec2>& p_;
    float orientation_;
    float epsilon_;
    std::vector<int> left_;
    std::vector<int> out_;
};

}  // namespace

std::vector<int> triangulate(const std::vector<Vec2>& corners) {
    if (corners.size() < 3) return {};
    const float area = signedArea(corners);
    float extent = 0;
    for (const Vec2& c : corners) extent = std::max({extent, std::abs(c.x), std::abs(c.y)});
    // Areas grow with the square of the coordinates, so the tolerance does too: a largest
    // coordinate of 1000 gives about 0.1.
    const float epsilon = extent * extent * 1e-7f;
    if (std::abs(area) <= epsilon) return {};
    return EarClipper(corners, area > 0 ? 1.0f : -1.0f, epsilon).run();
}

}  // namespace gelhold
