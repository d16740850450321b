// Particle definition files: the plist parser, the embedded picture (base64, gzip or
// zlib, PNG) and a few seconds of the effect the file describes, which must cost bounded
// work whatever the numbers say.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/log.hpp"
#include "engine/particles/embedded_texture.hpp"
#include "engine/particles/particle_config.hpp"
#include "engine/particles/particle_system.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cradle;
    static const bool quiet = [] {
        log::setSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    ParticleParseResult parsed = parseParticleConfig(std::span<const std::uint8_t>(data, size));
    if (!parsed.config) return 0;
    if (!parsed.config->textureImageData.empty())
        (void)particles::decodeEmbeddedPicture(parsed.config->textureImageData);
    auto system = ParticleSystem::createWithConfig(*parsed.config, "fuzz.plist");
    for (int frame = 0; frame < 120; ++frame) system->advance(1.0 / 60.0);
    return 0;
}
