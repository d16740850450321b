// The values of a particle-definition file: a property list (XML plist) of one dictionary,
// in the public format particle designer tools write. `parseParticleConfig` reads the
// bytes of such a file into a plain struct; it keeps no state and never throws.
//
// Units, as the format defines them: seconds for times, points for sizes, distances and
// speeds (points per second), points per second squared for accelerations; colour
// components 0..1. Emission angles are degrees counter-clockwise from the +x axis (90 is
// straight up), as in the file; spins (`rotationStart`, `rotationEnd`) are degrees
// clockwise, like a node's rotation.
//
// Keys the file does not give keep the defaults below; unknown keys are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace cradle {

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;  // 0..1 each
};

struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };
    EmitterType emitterType = EmitterType::Gravity;

    int maxParticles = 0;
    double duration = -1;  // seconds of emission; negative (the file writes -1) is endless
    float particleLifespan = 0, particleLifespanVariance = 0;  // seconds

    float angle = 0, angleVariance = 0;  // degrees counter-clockwise from +x
    float speed = 0, speedVariance = 0;  // points per second (gravity emitters)
    float sourcePositionVarianceX = 0, sourcePositionVarianceY = 0;  // points

    // Gravity emitters, points per second squared.
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;

    // Radial emitters: particles circle the emitter, from `maxRadius` to `minRadius`
    // (points) over their life, turning `rotatePerSecond` degrees per second
    // (counter-clockwise).
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // Points. A finish size of -1 means "the same as the start size".
    float startParticleSize = 0, startParticleSizeVariance = 0;
    float finishParticleSize = 0, finishParticleSizeVariance = 0;

    // Degrees clockwise.
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor finishColor, finishColorVariance{0, 0, 0, 0};

    // OpenGL blend factors as the file gives them (770 = source alpha, 1 = one,
    // 771 = one minus source alpha).
    int blendFuncSource = 770;
    int blendFuncDestination = 771;

    std::string textureFileName;
    // Base64 of a gzip- or zlib-compressed PNG; empty when the picture is a separate file.
    std::string textureImageData;
};

// What went wrong, for the warning that names the file.
struct ParticleParseResult {
    std::optional<ParticleConfig> config;
    std::string error;  // empty on success
};

ParticleParseResult parseParticleConfig(std::span<const std::uint8_t> fileBytes);

}  // namespace cradle
