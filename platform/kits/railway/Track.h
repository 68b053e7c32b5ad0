#pragma once
// A railway line for the railway kit's trains: a polyline through points given in its object's
// local space, open (with buffer stops at both ends) or closed into a loop. Places on it are
// distances along it from its first point.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <vector>

namespace railway {

class Track : public engine::Component {
  public:
    std::vector<engine::Vec3> points;
    // The last point joins the first.
    bool loop = false;

    // Length along the line; 0 with fewer than two points.
    float Length() const;
    // A distance brought onto the line: wrapped round a loop, clamped to the ends of an open line.
    float Wrap(float distance) const;
    // World point and unit direction of travel at a distance along the line.
    engine::Vec3 PointAt(float distance) const;
    engine::Vec3 DirectionAt(float distance) const;
    // The distance along the line of the line's point nearest to a world point.
    float ClosestDistance(engine::Vec3 worldPoint) const;

  private:
    struct Segment {
        engine::Vec3 from;
        engine::Vec3 to;
        float start;  // distance along the line where it begins
        float length;
    };
    // The segments in world space; a line of one point is one segment of no length.
    std::vector<Segment> Segments() const;
    // The segment that holds a distance already on the line.
    static const Segment& SegmentAt(const std::vector<Segment>& segments, float distance);
};

}  // namespace railway
