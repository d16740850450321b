#include "engine/render/projection.hpp"

#include <cmath>

namespace cradle {
namespace {
constexpr float kFieldOfViewDegrees = 60;
}  // namespace

Mat4 orthographicProjection(Size window) {
    Mat4 p;
    p.at(0, 0) = 2 / window.width;
    p.at(1, 1) = 2 / window.height;
    p.at(2, 2) = 0;
    p.at(0, 3) = -1;
    p.at(1, 3) = -1;
    return p;
}

float perspectiveEyeDistance(Size window) {
    return (window.height / 2) / std::tan(degreesToRadians(kFieldOfViewDegrees / 2));
}

Mat4 perspectiveProjection(Size window) {
    float eye = perspectiveEyeDistance(window);
    // Near and far leave room for offsets of most of the eye distance either way; there is
    // no depth test, so their ratio costs nothing.
    float nearPlane = 1, farPlane = eye * 2;
    float focal = 1 / std::tan(degreesToRadians(kFieldOfViewDegrees / 2));

    Mat4 view;  // the camera at (w/2, h/2, eye), looking down -z, y up
    view.at(0, 3) = -window.width / 2;
    view.at(1, 3) = -window.height / 2;
    view.at(2, 3) = -eye;

    Mat4 lens;
    lens.at(0, 0) = focal * window.height / window.width;
    lens.at(1, 1) = focal;
    lens.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    lens.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    lens.at(3, 2) = -1;
    lens.at(3, 3) = 0;
    return lens * view;
}

}  // namespace cradle
