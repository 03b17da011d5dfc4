/*
 * Builds a table of samples along a curve and uses it to convert between distance travelled and
 * the curve parameter u, which grows by one per segment. build fills the table once; position and
 * direction turn a distance into u through parameterAt and then evaluate the curve itself, not the
 * chords. nearest goes the other way, finding the best u and turning it into a distance. Two
 * tables of equal size carry this: samples_ holds the places and distances_ the running chord
 * length, which never decreases.
 */
#include "platform/spline/sampled_path.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Gives p1 at s = 0 and p2 at s = 1; p0 and p3 only shape the bend. Evenly spaced points on a line
// stay even: for 0, 1, 2, 3 and s = 0.5 the square and cube terms cancel and the result is 0.5 *
// (2 + 2 * 0.5) = 1.5.
glm::vec3 catmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

// Derivative of catmullRom by s, not of unit length: at s = 0 it is half of p2 - p0.
glm::vec3 catmullRomSlope(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float s) {
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * s * s);
}

glm::vec3 normalizedOrZero(glm::vec3 v) {
    const float len = glm::length(v);
    return len > 1e-7f ? v / len : glm::vec3(0.0f);
}

// Closest point of segment ab to p, as a fraction of ab.
float closestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Both ends coincide, so there is nothing to divide by and any fraction gives the same point.
    if (len2 <= 0.0f) return 0.0f;
    return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

}  // namespace

void SampledPath::build(std::span<const glm::vec3> points, bool closed, CurveType type,
                        int resolution) {
    points_.assign(points.begin(), points.end());
    closed_ = closed;
    type_ = type;
    resolution_ = std::max(1, resolution);
    samples_.clear();
    distances_.clear();
    if (points_.empty()) return;

    // One sample more than the steps, for the end of the last segment: three open points at
    // resolution 10 give 2 * 10 + 1 = 21. A single point has no segment and gets one sample at
    // distance 0.
    const std::size_t count = segmentCount() * static_cast<std::size_t>(resolution_) + 1;
    samples_.reserve(count);
    distances_.reserve(count);
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        // curve reads points_, closed_ and type_, so they must be set before this loop.
        samples_.push_back(curve(static_cast<double>(i) / resolution_));
        if (i > 0) total += glm::distance(samples_[i - 1], samples_[i]);
        distances_.push_back(total);
    }
}

std::size_t SampledPath::segmentCount() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

double SampledPath::distanceAtPoint(std::size_t index) const {
    if (distances_.empty()) return 0.0;
    // Control point i is sample i * resolution_. An index past the end gives the whole length, as
    // does pointCount() on a closed path, where the walk is back at the first point.
    const std::size_t sample = std::min(index * resolution_, distances_.size() - 1);
    return distances_[sample];
}

// Needs at least one segment, since segments - 1 would wrap round at zero; callers check this
// first.
SampledPath::Piece SampledPath::piece(double u) const {
    const std::size_t n = points_.size();
    const std::size_t segments = segmentCount();
    u = std::clamp(u, 0.0, static_cast<double>(segments));
    // At the very end u equals the segment count; the cap keeps the last segment and s becomes 1
    // instead of starting a segment that does not exist.
    const std::size_t i = std::min(static_cast<std::size_t>(u), segments - 1);
    Piece p;
    p.s = static_cast<float>(u - static_cast<double>(i));
    p.p1 = points_[i];
    p.p2 = points_[(i + 1) % n];
    p.p0 = closed_ ? points_[(i + n - 1) % n] : points_[i == 0 ? 0 : i - 1];
    p.p3 = closed_ ? points_[(i + 2) % n] : points_[std::min(i + 2, n - 1)];
    return p;
}

glm::vec3 SampledPath::curve(double u) const {
    if (segmentCount() == 0) return points_.front();
    const Piece p = piece(u);
    // Exactly on the control points, so that a path ends where it was told to.
    if (p.s <= 0.0f) return p.p1;
    if (p.s >= 1.0f) return p.p2;
    if (type_ == CurveType::Linear) return p.p1 + (p.p2 - p.p1) * p.s;
    return catmullRom(p.p0, p.p1, p.p2, p.p3, p.s);
}

// Inverts the distance table, taking the speed as constant between two samples. With distances 0,
// 2, 6 and resolution 1, distance 3 falls in the interval from 2 to 6, a quarter of the way, so u
// = 1.25.
double SampledPath::parameterAt(double distance) const {
    if (distances_.size() < 2) return 0.0;
    distance = std::clamp(distance, 0.0, length());
    // upper_bound finds the first sample beyond the distance, so the one before it starts the
    // interval. Where samples coincide this picks the last of them and steps over the intervals
    // without length.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    std::size_t k =
        it == distances_.begin() ? 0 : static_cast<std::size_t>(it - distances_.begin()) - 1;
    // At the full length no sample lies beyond, and the last interval is used with a fraction of
    // 1.
    k = std::min(k, distances_.size() - 2);
    const double span = distances_[k + 1] - distances_[k];
    const double frac = span > 0.0 ? (distance - distances_[k]) / span : 0.0;
    return (static_cast<double>(k) + frac) / resolution_;
}

// Reverse of parameterAt on the same table, interpolating in the same way, so that the two agree.
double SampledPath::distanceAtParameter(double u) const {
    if (distances_.size() < 2) return 0.0;
    const double scaled =
        std::clamp(u * resolution_, 0.0, static_cast<double>(distances_.size() - 1));
    const std::size_t k = std::min(static_cast<std::size_t>(scaled), distances_.size() - 2);
    const double frac = scaled - static_cast<double>(k);
    return distances_[k] + (distances_[k + 1] - distances_[k]) * frac;
}

glm::vec3 SampledPath::position(double distance) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (length() <= 0.0) return points_.front();
    return curve(parameterAt(distance));
}

glm::vec3 SampledPath::direction(double distance) const {
    if (points_.empty() || length() <= 0.0) return glm::vec3(0.0f);
    const double u = parameterAt(distance);
    const Piece p = piece(u);
    const glm::vec3 slope =
        type_ == CurveType::CatmullRom ? catmullRomSlope(p.p0, p.p1, p.p2, p.p3, p.s) : p.p2 - p.p1;
    if (glm::length(slope) > 1e-7f) return glm::normalize(slope);
    // Coincident points leave no tangent: fall back on the chord of the nearby samples.
    const std::size_t k = std::min(static_cast<std::size_t>(u * resolution_), samples_.size() - 2);
    return normalizedOrZero(samples_[k + 1] - samples_[k]);
}

double SampledPath::nearest(glm::vec3 point) const {
    if (samples_.size() < 2) return 0.0;
    // Global search over the sample chords, then a local refinement on the curve itself.
    float best = std::numeric_limits<float>::max();
    double bestU = 0.0;
    for (std::size_t k = 0; k + 1 < samples_.size(); ++k) {
        const float f = closestOnSegment(samples_[k], samples_[k + 1], point);
        const glm::vec3 q = samples_[k] + (samples_[k + 1] - samples_[k]) * f;
        const float d2 = glm::dot(q - point, q - point);
        if (d2 < best) {
            best = d2;
            bestU = (static_cast<double>(k) + f) / resolution_;
        }
    }
    // Straight segments need no second step, as their chords lie on the path. On a smooth curve
    // the search narrows one sample step to either side of the chord's answer.
    if (type_ == CurveType::CatmullRom) {
        const double step = 1.0 / resolution_;
        double lo = std::max(0.0, bestU - step);
        double hi = std::min(static_cast<double>(segmentCount()), bestU + step);
        auto cost = [&](double u) {
            const glm::vec3 d = curve(u) - point;
            return glm::dot(d, d);
        };
        // Each pass drops the third of the range next to the worse probe. Forty passes leave about
        // 9e-8 of it, so at resolution 10 a range of 0.2 shrinks to roughly 2e-8.
        for (int it = 0; it < 40; ++it) {
            const double a = lo + (hi - lo) / 3.0;
            const double b = hi - (hi - lo) / 3.0;
            if (cost(a) < cost(b)) {
                hi = b;
            } else {
                lo = a;
            }
        }
        const double refined = 0.5 * (lo + hi);
        // The refined point counts only if it is no farther away than the chord point; otherwise
        // the chord's answer stands.
        if (cost(refined) <= best) bestU = refined;
    }
    return distanceAtParameter(bestU);
}

}  // namespace platform
