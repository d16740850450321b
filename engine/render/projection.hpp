// The two projections a renderer needs, as 4x4 matrices from world points to clip space.
//
// Both map the window's rectangle (0, 0, width, height) in points, origin bottom-left,
// onto the whole viewport. The perspective one also does so for the plane z = 0, so a
// grid mesh with no offsets looks exactly like the picture drawn flat; a point with
// z > 0 (towards the viewer) moves away from the window's centre and grows. Pure maths:
// no GL here, so the projections are tested without a GPU.
#pragma once

#include <array>

#include "engine/core/math.hpp"

namespace cradle {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 1;
};

// Column-major, the layout GL's uniform matrices take.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    Vec4 apply(Vec4 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3) * p.w,
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3) * p.w,
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3) * p.w,
                at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3) * p.w};
    }
    // this * other: apply `other` first, then this.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
                r.at(row, column) = sum;
            }
        }
        return r;
    }
};

// Flat: x and y in points to clip space; z is ignored.
Mat4 orthographicProjection(Size window);

// A camera on the window's centre line looking at the plane z = 0 with a 60 degree
// vertical field of view, from the distance at which that plane fills the window.
Mat4 perspectiveProjection(Size window);

// The distance (points) from the plane z = 0 to the perspective camera.
float perspectiveEyeDistance(Size window);

}  // namespace cradle
