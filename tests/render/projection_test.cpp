// The projections: the flat one and the perspective one agree on the plane z = 0, and
// depth towards the viewer magnifies about the window's centre.
#include "engine/render/projection.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace cradle {
namespace {

Vec2 toNdc(const Mat4& m, float x, float y, float z = 0) {
    Vec4 clip = m.apply({x, y, z, 1});
    return {clip.x / clip.w, clip.y / clip.w};
}

TEST(ProjectionTest, TheWindowFillsClipSpaceInBothProjections) {
    const Size window(640, 1136);
    struct Point {
        float x, y;
        Vec2 ndc;
    };
    const Point points[] = {
        {0, 0, {-1, -1}}, {640, 1136, {1, 1}}, {320, 568, {0, 0}}, {160, 852, {-0.5f, 0.5f}}};
    for (const Mat4& projection : {orthographicProjection(window), perspectiveProjection(window)}) {
        for (const Point& p : points) {
            Vec2 ndc = toNdc(projection, p.x, p.y);
            EXPECT_NEAR(ndc.x, p.ndc.x, 1e-5) << p.x << ", " << p.y;
            EXPECT_NEAR(ndc.y, p.ndc.y, 1e-5) << p.x << ", " << p.y;
        }
    }
}

TEST(ProjectionTest, DepthMagnifiesAboutTheCentreInPerspectiveOnly) {
    const Size window(200, 300);
    const float eye = 150 / std::tan(kPi / 6);  // 60 degrees of vertical view
    EXPECT_NEAR(perspectiveEyeDistance(window), eye, 1e-3);
    for (float z : {-80.0f, 30.0f, 120.0f}) {
        SCOPED_TRACE(z);
        float magnified = eye / (eye - z);
        Vec2 ndc = toNdc(perspectiveProjection(window), 150, 300, z);
        EXPECT_NEAR(ndc.x, 0.5f * magnified, 1e-4);
        EXPECT_NEAR(ndc.y, 1.0f * magnified, 1e-4);
        Vec2 flat = toNdc(orthographicProjection(window), 150, 300, z);
        EXPECT_NEAR(flat.x, 0.5f, 1e-6);
        EXPECT_NEAR(flat.y, 1.0f, 1e-6);
        // Inside the depth range, so the driver does not clip it away.
        Vec4 clip = perspectiveProjection(window).apply({150, 300, z, 1});
        EXPECT_LT(std::abs(clip.z), clip.w);
    }
}

}  // namespace
}  // namespace cradle
