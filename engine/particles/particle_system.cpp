#include "engine/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/director.hpp"
#include "engine/core/log.hpp"
#include "engine/particles/embedded_texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"
#include "engine/trace/trace.hpp"

namespace cradle {
namespace {

// A file asking for more than this many particles at once is clamped: the screens' effects
// use a few hundred, and a stray huge number must not exhaust memory.
constexpr int kParticleLimit = 10000;
// Emission times within this much of a step's end count as inside it (summed 1/60 s frames
// are not exact).
constexpr double kEmissionEpsilon = 1e-9;
// Births tried in one step, beyond the particles a file can hold: a file whose rate dwarfs
// its capacity (a lifespan of 1e-30 s, or a huge variance) would otherwise cost unbounded
// work per frame. What falls due past the budget is skipped, as a full system skips it.
constexpr std::uint64_t kSpareBirthsPerStep = 256;
// Emission counts stay far below where doubles stop counting in ones.
constexpr double kLastEmissionIndex = 9.0e15;

// The number of particles fallen due `seconds` into the emission, clamped so that a
// pathological rate cannot overflow the count.
std::uint64_t dueBy(double seconds, double rate) {
    double index = std::floor(seconds * rate);
    if (!(index > 0)) return 0;
    return static_cast<std::uint64_t>(std::min(index, kLastEmissionIndex));
}

constexpr int kGlOne = 1;
constexpr int kGlSourceAlpha = 770;

Vec2 polar(float degreesCounterClockwise, float radius) {
    float radians = degreesToRadians(degreesCounterClockwise);
    return {std::cos(radians) * radius, std::sin(radians) * radius};
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(clamp01(unit) * 255.0f));
}

}  // namespace

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    trace::emit("particle", {{"file", plistFile}});
    auto system = make<ParticleSystem>();
    system->fileName_ = plistFile;
    auto bytes = resources::read(plistFile);
    if (!bytes) {
        resources::reportMissing(plistFile, "particle file not found or not readable");
        return system;
    }
    ParticleParseResult parsed = parseParticleConfig(*bytes);
    if (!parsed.config) {
        resources::reportMissing(plistFile, "broken particle file: " + parsed.error);
        return system;
    }
    system->configure(*parsed.config);
    return system;
}

Ref<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                     const std::string& name) {
    auto system = make<ParticleSystem>();
    system->fileName_ = name;
    system->configure(config);
    return system;
}

void ParticleSystem::configure(const ParticleConfig& config) {
    config_ = config;
    if (config_.maxParticles > kParticleLimit) {
        log::warn("particle file \"" + fileName_ + "\": maxParticles " +
                  std::to_string(config_.maxParticles) + " clamped to " +
                  std::to_string(kParticleLimit));
        config_.maxParticles = kParticleLimit;
    }
    config_.maxParticles = std::max(0, config_.maxParticles);
    // Without a positive lifespan no particle could be seen; such a file emits nothing.
    emissionRate_ =
        config_.particleLifespan > 0 ? config_.maxParticles / config_.particleLifespan : 0;
    bool additive =
        config_.blendFuncDestination == kGlOne &&
        (config_.blendFuncSource == kGlSourceAlpha || config_.blendFuncSource == kGlOne);
    blend_ = additive ? BlendMode::Additive : BlendMode::Normal;
    loaded_ = true;
    loadTexture();
    resetSystem();
}

void ParticleSystem::loadTexture() {
    // Resources live flat in one folder: a tool that wrote a path keeps only its file name.
    std::string pictureName = std::filesystem::path(config_.textureFileName).filename().string();
    if (!config_.textureImageData.empty()) {
        auto image = particles::decodeEmbeddedPicture(config_.textureImageData);
        if (image && !image->empty()) {
            texture_ = Texture::fromImage(fileName_ + "#" + pictureName, std::move(*image));
            return;
        }
        // The picture may still be beside the file under its name.
        if (!pictureName.empty() && resources::exists(pictureName)) {
            log::warn("particle file \"" + fileName_ + "\": embedded picture is broken; using \"" +
                      pictureName + "\"");
            texture_ = TextureCache::instance().get(pictureName);
            return;
        }
        resources::reportMissing(fileName_, "embedded particle picture could not be decoded");
        return;
    }
    if (pictureName.empty()) {
        resources::reportMissing(fileName_, "particle file names no picture");
        return;
    }
    texture_ = TextureCache::instance().get(pictureName);
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitted_ = 0;
    active_ = loaded_ && emissionRate_ > 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!loaded_ || isScheduled("particles")) return;
    // A zero interval ticks once per frame; the step is the frame interval.
    schedule("particles", 0, [this] { advance(Director::instance().animationInterval()); });
}

float ParticleSystem::randomMinusOneToOne() {
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    return distribution(random_);
}

void ParticleSystem::advance(double seconds) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) stepParticle(p, static_cast<float>(seconds));
    // The dead make room before this step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

    if (active_) {
        // Particle k is due at k / rate seconds into the emission. Those due within this
        // step are emitted and aged by the part of the step after their time, so a
        // particle's age is exact whatever the frame rate.
        double stepEnd = elapsed_ + seconds;
        bool endless = config_.duration < 0;
        double emissionEnd = endless ? stepEnd : std::min(stepEnd, config_.duration);
        // In a long step (a head start), particles due before the longest life would
        // already be gone by its end: skip them rather than make and drop each one.
        double longestLife = config_.particleLifespan + std::abs(config_.particleLifespanVariance);
        double firstUseful = std::min(stepEnd - longestLife, emissionEnd);
        if (static_cast<double>(emitted_) / emissionRate_ < firstUseful)
            emitted_ = std::max(emitted_, dueBy(firstUseful, emissionRate_));
        std::uint64_t budget = static_cast<std::uint64_t>(config_.maxParticles) + kSpareBirthsPerStep;
        for (;;) {
            double due = static_cast<double>(emitted_) / emissionRate_;
            if (due >= emissionEnd - kEmissionEpsilon) break;
            if (budget-- == 0 || emitted_ >= static_cast<std::uint64_t>(kLastEmissionIndex)) {
                emitted_ = std::max(emitted_, dueBy(emissionEnd, emissionRate_));
                break;
            }
            ++emitted_;
            // A full system skips what falls due: the rate is a ceiling, not a debt.
            if (particleCount() >= config_.maxParticles) continue;
            auto particle = makeParticle();
            if (!particle) continue;
            stepParticle(*particle, static_cast<float>(stepEnd - due));
            // A particle born with less life than its share of the step is already gone; it
            // must not take the place of a later one.
            if (particle->timeToLive > 0) particles_.push_back(*particle);
        }
        elapsed_ = stepEnd;
        if (!endless && elapsed_ >= config_.duration - kEmissionEpsilon) stopSystem();
    }
}

std::optional<ParticleSystem::Particle> ParticleSystem::makeParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = vary(c.particleLifespan, c.particleLifespanVariance);
    if (p.timeToLive <= 0) return std::nullopt;
    float life = p.timeToLive;

    p.position = {c.sourcePositionVarianceX * randomMinusOneToOne(),
                  c.sourcePositionVarianceY * randomMinusOneToOne()};
    float angle = vary(c.angle, c.angleVariance);
    if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
        p.velocity = polar(angle, vary(c.speed, c.speedVariance));
        p.radialAccel = vary(c.radialAcceleration, c.radialAccelVariance);
        p.tangentialAccel = vary(c.tangentialAcceleration, c.tangentialAccelVariance);
    } else {
        p.angle = angle;
        p.radius = vary(c.maxRadius, c.maxRadiusVariance);
        p.radiusPerSecond = (vary(c.minRadius, c.minRadiusVariance) - p.radius) / life;
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance);
        p.position = polar(p.angle, p.radius);
    }

    p.size = std::max(0.0f, vary(c.startParticleSize, c.startParticleSizeVariance));
    float endSize = c.finishParticleSize == -1
                        ? p.size
                        : std::max(0.0f, vary(c.finishParticleSize, c.finishParticleSizeVariance));
    p.sizePerSecond = (endSize - p.size) / life;

    p.rotation = vary(c.rotationStart, c.rotationStartVariance);
    p.rotationPerSecond = (vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) / life;

    auto varyColor = [this](const ParticleColor& base, const ParticleColor& variance) {
        return ParticleColor{clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
                             clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
    };
    p.color = varyColor(c.startColor, c.startColorVariance);
    ParticleColor end = varyColor(c.finishColor, c.finishColorVariance);
    p.colorPerSecond = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                        (end.b - p.color.b) / life, (end.a - p.color.a) / life};
    return p;
}

void ParticleSystem::stepParticle(Particle& p, float dt) const {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) return;
    if (config_.emitterType == ParticleConfig::EmitterType::Gravity) {
        float distance = p.position.length();
        Vec2 radial = distance > 0 ? p.position / distance : Vec2();
        // The tangent is the radial direction turned a quarter counter-clockwise.
        Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        Vec2 accel = radial * p.radialAccel + tangential + Vec2(config_.gravityX, config_.gravityY);
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.position = polar(p.angle, p.radius);
    }
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.rotation += p.rotationPerSecond * dt;
    p.color = {
        clamp01(p.color.r + p.colorPerSecond.r * dt), clamp01(p.color.g + p.colorPerSecond.g * dt),
        clamp01(p.color.b + p.colorPerSecond.b * dt), clamp01(p.color.a + p.colorPerSecond.a * dt)};
}

void ParticleSystem::draw(Canvas& canvas, const Affine& nodeToWorld) const {
    if (!texture_ || texture_->empty()) return;
    Color3B tint = color();
    float opacityUnit = opacity() / 255.0f;
    for (const Particle& p : particles_) {
        float half = p.size / 2;
        float radians = degreesToRadians(p.rotation);
        float cosine = std::cos(radians), sine = std::sin(radians);
        // Turn clockwise (positive degrees), as node rotation does.
        auto corner = [&](float x, float y) {
            return nodeToWorld.apply(
                {p.position.x + x * cosine + y * sine, p.position.y - x * sine + y * cosine});
        };
        Quad quad;
        quad.corners[0] = corner(-half, -half);
        quad.corners[1] = corner(half, -half);
        quad.corners[2] = corner(-half, half);
        quad.corners[3] = corner(half, half);
        quad.uv[0] = {0, 1};
        quad.uv[1] = {1, 1};
        quad.uv[2] = {0, 0};
        quad.uv[3] = {1, 0};
        quad.color = {toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                      toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacityUnit)};
        canvas.drawQuad(*texture_, quad, blend_);
    }
}

}  // namespace cradle
