/*
 * Turns a list of local points into world-space segments, each knowing the distance at which it
 * starts, and answers queries by walking them. The segments are rebuilt on every query, so moved
 * points or a moved object count at once, at a cost that grows with the number of points. Lookups
 * by distance go through Wrap first, which brings the distance onto the line.
 */
#include "platform/kits/railway/Track.h"

#include "platform/core/Object.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace railway {

std::vector<Track::Segment> Track::Segments() const {
    std::vector<Segment> segments;
    // Must come before the count below, where size() - 1 is unsigned and would wrap round to a
    // huge number for an empty list.
    if (points.empty()) {
        return segments;
    }
    const engine::Object& self = GetObject();
    // Four points give four segments as a loop and three when open. Two points never close, since
    // the closing segment would only run back over the first.
    const std::size_t count = loop && points.size() > 2 ? points.size() : points.size() - 1;
    float start = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vec3 from = self.TransformPoint(points[i]);
        const engine::Vec3 to = self.TransformPoint(points[(i + 1) % points.size()]);
        const float length = engine::Distance(from, to);
        segments.push_back({from, to, start, length});
        start += length;
    }
    if (segments.empty()) {
        const engine::Vec3 only = self.TransformPoint(points.front());
        segments.push_back({only, only, 0.0f, 0.0f});
    }
    return segments;
}

const Track::Segment& Track::SegmentAt(const std::vector<Segment>& segments, float distance) {
    for (const Segment& s : segments) {
        // A distance exactly on a joint belongs to the earlier segment: with lengths 10 and 5,
        // distance 10 is the end of the first. The result refers into the caller's vector, which
        // must not be empty and must outlive it.
        if (distance <= s.start + s.length) {
            return s;
        }
    }
    return segments.back();
}

float Track::Length() const {
    float length = 0.0f;
    for (const Segment& s : Segments()) {
        length += s.length;
    }
    return length;
}

float Track::Wrap(float distance) const {
    const float length = Length();
    if (length <= 0.0f || !std::isfinite(distance)) {
        return 0.0f;
    }
    if (loop && points.size() > 2) {
        // fmod keeps the sign of its first argument, so on a loop of length 100 a distance of -30
        // stays -30 and is then shifted to 70.
        const float wrapped = std::fmod(distance, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(distance, 0.0f, length);
}

engine::Vec3 Track::PointAt(float distance) const {
    const std::vector<Segment> segments = Segments();
    if (segments.empty()) {
        return GetObject().Position();
    }
    const float along = Wrap(distance);
    const Segment& s = SegmentAt(segments, along);
    const float t = s.length > 0.0f ? std::clamp((along - s.start) / s.length, 0.0f, 1.0f) : 0.0f;
    return engine::Lerp(s.from, s.to, t);
}

engine::Vec3 Track::DirectionAt(float distance) const {
    const std::vector<Segment> segments = Segments();
    if (segments.empty()) {
        return GetObject().Forward();
    }
    const Segment& s = SegmentAt(segments, Wrap(distance));
    // Repeated points make a segment of no length, which has no direction of its own and would
    // divide by zero.
    return s.length > 0.0f ? (s.to - s.from) / s.length : GetObject().Forward();
}

float Track::ClosestDistance(engine::Vec3 worldPoint) const {
    float best = 0.0f;
    float bestGap = std::numeric_limits<float>::infinity();
    for (const Segment& s : Segments()) {
        float t = 0.0f;
        if (s.length > 0.0f) {
            // Projects the point onto the segment as a fraction of its length: on a segment of
            // length 10, a point 4 units along gives 40 / 100 = 0.4. The clamp keeps points beyond
            // an end at that end.
            t = std::clamp(engine::Dot(worldPoint - s.from, s.to - s.from) / (s.length * s.length), 0.0f,
                           1.0f);
        }
        const float gap = engine::Distance(worldPoint, engine::Lerp(s.from, s.to, t));
        // Strictly less, so a tie keeps the earlier segment: the first point of a loop gives 0,
        // not the full length.
        if (gap < bestGap) {
            bestGap = gap;
            best = s.start + t * s.length;
        }
    }
    return best;
}

}  // namespace railway
