// ParticleSystem: a node that emits and draws particles described by a particle-definition
// file (see particle_config.hpp), such as the sparkle bursts, falling ribbons and water
// spray of the screens. Attach it to any node, place and scale it like any node.
//
// Space: particles live in the system's own node space and are emitted at its origin
// (0, 0), so moving, scaling or hiding the system moves, scales or hides the particles
// already in flight with it (the "relative" position type). The file's source position is
// a designer-tool canvas position and is ignored; its source position variance is used.
//
// Timing: the simulation advances once per frame by the director's frame interval, through
// a node timer ("particles") scheduled in `onEnter`, so it runs only while the system is
// part of the running scene (hidden or not); a removal with cleanup stops it and adding
// the system to the scene again resumes it. Emission
// runs at maxParticles / particleLifespan particles per second for the file's duration
// (seconds; negative, as the file's -1, is endless), never holding more than maxParticles
// at once. The first particle leaves in the first frame, so an effect shows at once;
// particle k leaves k / rate seconds into the emission.
//
// Randomness: each system has its own generator with a fixed seed, so the same file gives
// the same particles on every run and never takes numbers from the game's random sources.
//
// Picture: a picture embedded in the file (textureImageData) is decoded for this system;
// when it is broken, the named picture (textureFileName, through the texture cache) is used
// instead, with a warning. Only the file-name part of a picture name counts, as resources
// live flat in one folder.
//
// Failures: a missing or unparsable file gives an empty system that emits and draws nothing,
// after one `missing` trace event and one warning. Without a usable picture the particles
// still run but draw nothing (reported once, naming the file or the picture).
//
// Drawing: one quad per particle, tinted by the particle's colour times the node's colour
// and opacity, with the file's blend function (source alpha or one, onto one → Additive;
// anything else → Normal).
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/particles/particle_config.hpp"
#include "engine/render/canvas.hpp"

namespace cradle {

class Texture;

class ParticleSystem : public Node {
  public:
    // From a particle-definition file in the resources folder, by file name. Records a
    // `particle` trace event with the file name.
    static Ref<ParticleSystem> create(const std::string& plistFile);
    // From values in memory (effects made in code, tests). `name` labels warnings.
    static Ref<ParticleSystem> createWithConfig(const ParticleConfig& config,
                                                const std::string& name = "");

    // One live particle, in the system's node space.
    struct Particle {
        Vec2 position;               // points from the emitter
        Vec2 velocity;               // points per second (gravity emitters)
        float radialAccel = 0;       // points per second squared
        float tangentialAccel = 0;   // points per second squared
        float angle = 0;             // radial emitters: degrees counter-clockwise
        float degreesPerSecond = 0;  // radial emitters
        float radius = 0;            // radial emitters: points
        float radiusPerSecond = 0;   // radial emitters: points per second
        float size = 0;              // points (width and height of the quad)
        float sizePerSecond = 0;
        float rotation = 0;  // degrees clockwise
        float rotationPerSecond = 0;
        ParticleColor color;
        ParticleColor colorPerSecond;
        float timeToLive = 0;  // seconds
    };

    // Stops emitting; particles in flight live out their lives.
    void stopSystem();
    // Drops every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    // True while the system emits (not stopped, duration not over, file loaded).
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // False for the empty system made from a missing or broken file.
    bool isLoaded() const { return loaded_; }
    const std::string& fileName() const { return fileName_; }
    const ParticleConfig& config() const { return config_; }
    // The picture every particle shows (null or empty when there is none).
    const Ref<Texture>& texture() const { return texture_; }
    BlendMode blendMode() const { return blend_; }
    // Particles emitted per second.
    double emissionRate() const { return emissionRate_; }

    // Restarts the generator: the same seed gives the same particles.
    void setRandomSeed(std::uint32_t seed) { random_.seed(seed); }

    // Advances the simulation by `seconds`: moves and ages the particles, then emits. The
    // frame timer calls it; effects that want a head start may call it before showing.
    void advance(double seconds);

    void onEnter() override;
    void draw(Canvas& canvas, const Affine& nodeToWorld) const override;

  protected:
    ParticleSystem() = default;

  private:
    void configure(const ParticleConfig& config);
    void loadTexture();
    std::optional<Particle> makeParticle();
    void stepParticle(Particle& particle, float seconds) const;
    float randomMinusOneToOne();
    float vary(float base, float variance) { return base + variance * randomMinusOneToOne(); }

    std::string fileName_;
    ParticleConfig config_;
    bool loaded_ = false;
    bool active_ = false;
    double emissionRate_ = 0;    // particles per second
    double elapsed_ = 0;         // seconds since the emission started
    std::uint64_t emitted_ = 0;  // particles fallen due so far (emitted or skipped)
    std::vector<Particle> particles_;
    Ref<Texture> texture_;
    BlendMode blend_ = BlendMode::Normal;
    std::mt19937 random_{kDefaultSeed};

    static constexpr std::uint32_t kDefaultSeed = 0x5eed1e5u;
};

}  // namespace cradle
