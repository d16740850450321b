/*
 * Feeds small property lists and encoded pictures to the particle parser and checks both what
 * comes out and what is refused. The config tests write XML as text, view it as bytes and read the
 * fields of the parsed result. The picture tests take the decoding one stage at a time, first
 * base64 to bytes, then gzip or zlib to plain bytes, and last the whole chain down to pixels. The
 * tests share no state, so they can run in any order.
 */
#include "engine/particles/particle_config.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/particles/embedded_texture.hpp"
#include "tests/engine/particles/particle_fixtures.hpp"

namespace cradle {
namespace {

namespace fixtures = particle_fixtures;
using fixtures::PlistValues;

// The span borrows the string's bytes without copying them, so the string must outlive every use
// of the span.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// For files that are meant to be valid. A refusal fails the test with the parser's reason but does
// not stop it: the caller then gets a default config instead of reading an empty optional.
ParticleConfig parsed(const std::string& xml) {
    ParticleParseResult result = parseParticleConfig(bytesOf(xml));
    EXPECT_TRUE(result.config) << result.error;
    return result.config.value_or(ParticleConfig{});
}

TEST(ParticleConfig, ReadsEachKeyOfTheFileIntoItsField) {
    // The field is a function rather than a member pointer because the targets are of different
    // kinds: plain members, a channel inside a colour, and an enum that has to be cast to a
    // number.
    struct Case {
        const char* key;
        double value;
        std::function<double(const ParticleConfig&)> field;
    };
    // The values are whole numbers or binary fractions such as 0.0625, which a float holds
    // exactly. That is what lets the exact comparison below work whether a field is a float, an
    // int or a double.
    const Case cases[] = {
        {"maxParticles", 120, [](const auto& c) { return c.maxParticles; }},
        {"duration", 0.75, [](const auto& c) { return c.duration; }},
        {"particleLifespan", 1.5, [](const auto& c) { return c.particleLifespan; }},
        {"particleLifespanVariance", 0.25,
         [](const auto& c) { return c.particleLifespanVariance; }},
        {"angle", 90, [](const auto& c) { return c.angle; }},
        {"angleVariance", 30, [](const auto& c) { return c.angleVariance; }},
        {"speed", 200, [](const auto& c) { return c.speed; }},
        {"speedVariance", 20, [](const auto& c) { return c.speedVariance; }},
        {"sourcePositionVariancex", 7, [](const auto& c) { return c.sourcePositionVarianceX; }},
        {"sourcePositionVariancey", 9, [](const auto& c) { return c.sourcePositionVarianceY; }},
        {"gravityx", -3, [](const auto& c) { return c.gravityX; }},
        {"gravityy", -400, [](const auto& c) { return c.gravityY; }},
        {"radialAcceleration", 11, [](const auto& c) { return c.radialAcceleration; }},
        {"radialAccelVariance", 12, [](const auto& c) { return c.radialAccelVariance; }},
        {"tangentialAcceleration", 13, [](const auto& c) { return c.tangentialAcceleration; }},
        {"tangentialAccelVariance", 14, [](const auto& c) { return c.tangentialAccelVariance; }},
        {"maxRadius", 150, [](const auto& c) { return c.maxRadius; }},
        {"maxRadiusVariance", 15, [](const auto& c) { return c.maxRadiusVariance; }},
        {"minRadius", 5, [](const auto& c) { return c.minRadius; }},
        {"minRadiusVariance", 2, [](const auto& c) { return c.minRadiusVariance; }},
        {"rotatePerSecond", 45, [](const auto& c) { return c.rotatePerSecond; }},
        {"rotatePerSecondVariance", 4, [](const auto& c) { return c.rotatePerSecondVariance; }},
        {"startParticleSize", 32, [](const auto& c) { return c.startParticleSize; }},
        {"startParticleSizeVariance", 3, [](const auto& c) { return c.startParticleSizeVariance; }},
        {"finishParticleSize", -1, [](const auto& c) { return c.finishParticleSize; }},
        // Designer tools write this one with a capital F.
        {"FinishParticleSizeVariance", 6,
         [](const auto& c) { return c.finishParticleSizeVariance; }},
        {"rotationStart", 10, [](const auto& c) { return c.rotationStart; }},
        {"rotationStartVariance", 1, [](const auto& c) { return c.rotationStartVariance; }},
        {"rotationEnd", 360, [](const auto& c) { return c.rotationEnd; }},
        {"rotationEndVariance", 2, [](const auto& c) { return c.rotationEndVariance; }},
        {"startColorRed", 0.25, [](const auto& c) { return c.startColor.r; }},
        {"startColorAlpha", 0.5, [](const auto& c) { return c.startColor.a; }},
        {"startColorVarianceGreen", 0.125, [](const auto& c) { return c.startColorVariance.g; }},
        {"finishColorBlue", 0.75, [](const auto& c) { return c.finishColor.b; }},
        {"finishColorVarianceAlpha", 0.0625, [](const auto& c) { return c.finishColorVariance.a; }},
        {"blendFuncSource", 1, [](const auto& c) { return c.blendFuncSource; }},
        {"blendFuncDestination", 1, [](const auto& c) { return c.blendFuncDestination; }},
        {"emitterType", 1, [](const auto& c) { return static_cast<int>(c.emitterType); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each file holds a single key, so a value that lands in the field can only have come from
        // that key.
        ParticleConfig config = parsed(PlistValues().set(c.key, c.value).xml());
        EXPECT_DOUBLE_EQ(c.field(config), c.value);
    }
}

TEST(ParticleConfig, ReadsTextValuesAndNumbersWrittenAsIntegersTextOrFlags) {
    // The spaces around 12.5 must be trimmed before the number is read, the two flags count as 1
    // and 0, and a key the engine does not know is skipped without failing the file.
    const std::string xml =
        "<plist><dict>"
        "<key>maxParticles</key><integer>64</integer>"
        "<key>speed</key><string> 12.5 </string>"
        "<key>particleLifespan</key><true/>"
        "<key>angleVariance</key><false/>"
        "<key>textureFileName</key><string>spark.png</string>"
        "<key>textureImageData</key><string>H4sI</string>"
        "<key>someToolSetting</key><string>ignored</string>"
        "</dict></plist>";
    ParticleConfig config = parsed(xml);
    EXPECT_EQ(config.maxParticles, 64);
    EXPECT_FLOAT_EQ(config.speed, 12.5f);
    EXPECT_FLOAT_EQ(config.particleLifespan, 1);
    EXPECT_FLOAT_EQ(config.angleVariance, 0);
    EXPECT_EQ(config.textureFileName, "spark.png");
    // The parser keeps the picture as the text it found. Decoding is a separate step, so a bad
    // picture does not make the file itself invalid.
    EXPECT_EQ(config.textureImageData, "H4sI");
}

TEST(ParticleConfig, KeysNotInTheFileKeepTheirDefaults) {
    // An empty dictionary is a valid file, unlike the empty text in the next test.
    ParticleConfig config = parsed("<plist><dict></dict></plist>");
    ParticleConfig defaults;
    EXPECT_EQ(config.maxParticles, defaults.maxParticles);
    EXPECT_EQ(config.duration, -1);
    EXPECT_EQ(config.blendFuncSource, 770);
    EXPECT_EQ(config.blendFuncDestination, 771);
    EXPECT_EQ(config.emitterType, ParticleConfig::EmitterType::Gravity);
    EXPECT_TRUE(config.textureFileName.empty());
}

TEST(ParticleConfig, BrokenFilesAreRefusedWithAReasonThatSaysWhy) {
    // Matching only a part of the error leaves the wording free to change, as long as it still
    // names the key or the kind of problem.
    struct Case {
        std::string text;
        std::string reason;  // a part of the error
    };
    // The cases go from the outside in: text that is not complete XML, a wrong outer structure,
    // then single bad values. 1e999 has the form of a number but is too large for a double, so it
    // is refused rather than read as infinity. A key followed by another key must not borrow that
    // key's value. For emitterType only 0 and 1 are used as types here, and 2 has to be refused.
    const Case cases[] = {
        {"", "XML"},
        {"<plist><dict><key>speed</key><real>1</real>", "XML"},
        {"<plist><array/></plist>", "dictionary"},
        {"<dict><key>speed</key><real>1</real></dict>", "dictionary"},
        {"<plist><dict><key>speed</key><real>fast</real></dict></plist>",
         "\"speed\": \"fast\" is not a number"},
        {"<plist><dict><key>angle</key><real>1e999</real></dict></plist>", "is not a number"},
        {"<plist><dict><key>speed</key></dict></plist>", "\"speed\" has no value"},
        {"<plist><dict><key>speed</key><key>angle</key><real>1</real></dict></plist>",
         "\"speed\" has no value"},
        {"<plist><dict><key>emitterType</key><integer>2</integer></dict></plist>", "emitterType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParticleParseResult result = parseParticleConfig(bytesOf(c.text));
        EXPECT_FALSE(result.config);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
}

TEST(ParticleEmbeddedPicture, Base64DecodesStandardTextAndRefusesAnythingElse) {
    struct Case {
        std::string text;
        std::optional<std::string> bytes;
    };
    // Four characters carry 24 bits, or three bytes. Three characters carry 18 bits, enough for
    // two bytes, so TWE works without its padding, while a lone T has 6 bits and cannot fill one
    // byte. Line breaks and spaces are skipped wherever they stand. Empty text is a success with
    // no bytes, which differs from the empty optional of a refusal.
    const Case cases[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWE", "Ma"},  // padding left out
        {"TW\nFu\r\n TWE=", "ManMa"},
        {"", ""},
        {"TW!u", std::nullopt},
        {"TQ==TQ==", std::nullopt},  // data after the padding
        {"T", std::nullopt},         // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto decoded = particles::decodeBase64(c.text);
        // Must stop the test on a mismatch, because the comparison below reads the expected bytes
        // whenever decoding succeeded.
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value());
        if (decoded) {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.bytes);
        }
    }
}

TEST(ParticleEmbeddedPicture, InflatesGzipAndZlibAndRefusesBrokenOrOversizedData) {
    // The pattern repeats every 251 bytes, since 251 * 7 is a multiple of 251, so it packs well
    // below 5000 bytes and the size limit is tested on data that really grows.
    std::vector<std::uint8_t> original(5000);
    for (size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<std::uint8_t>(i * 7 % 251);
    for (auto wrapper : {fixtures::Wrapper::Gzip, fixtures::Wrapper::Zlib}) {
        auto packed = fixtures::compress(original, wrapper);
        // The function is not told which wrapper was used, so it has to recognise both from the
        // data.
        EXPECT_EQ(particles::inflateCompressed(packed), original);

        auto truncated = packed;
        // Half a stream may inflate to some correct bytes, but without its end it must give
        // nothing rather than a partial result.
        truncated.resize(packed.size() / 2);
        EXPECT_FALSE(particles::inflateCompressed(truncated));

        auto corrupted = packed;
        // Flips every bit of two neighbouring bytes in the middle. Both wrappers carry a checksum
        // of the original data at their end, so damage that still inflates can be noticed there.
        corrupted[corrupted.size() / 2] ^= 0xff;
        corrupted[corrupted.size() / 2 + 1] ^= 0xff;
        EXPECT_FALSE(particles::inflateCompressed(corrupted));

        // The second argument caps the output. With 2500 bytes allowed and 5000 needed, the result
        // is a refusal, not the first 2500 bytes.
        EXPECT_FALSE(particles::inflateCompressed(packed, original.size() / 2));
    }
    EXPECT_FALSE(particles::inflateCompressed({}));
}

TEST(ParticleEmbeddedPicture, DecodesAPictureFromBase64OfCompressedOrPlainPng) {
    // Width, height and channels all differ, so swapped dimensions or a wrong channel order would
    // show up below.
    auto png = fixtures::makePng(3, 2, {10, 20, 30, 200});
    const std::string texts[] = {
        fixtures::base64(fixtures::compress(png, fixtures::Wrapper::Gzip)),
        fixtures::base64(fixtures::compress(png, fixtures::Wrapper::Zlib)),
        fixtures::base64(png),
    };
    for (const auto& text : texts) {
        auto image = particles::decodeEmbeddedPicture(text);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        ASSERT_EQ(image->rgba.size(), 3u * 2u * 4u);
        // Red is still 10 at an alpha of 200, so the colours are not multiplied by alpha;
        // multiplied, it would be about 8.
        EXPECT_EQ(image->rgba[0], 10);
        EXPECT_EQ(image->rgba[3], 200);
    }
    // Compressed bytes that are not a picture, and text that is not base64.
    EXPECT_FALSE(particles::decodeEmbeddedPicture(
        fixtures::base64(fixtures::compress({1, 2, 3, 4}, fixtures::Wrapper::Gzip))));
    EXPECT_FALSE(particles::decodeEmbeddedPicture("not base64!"));
}

}  // namespace
}  // namespace cradle
