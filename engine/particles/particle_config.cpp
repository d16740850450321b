/*
 * Reads an XML property list into a ParticleConfig. parseParticleConfig walks the key elements of
 * the top dictionary, pairs each with the node after it, and treats the two texture keys and the
 * emitter type itself. Other keys go through numberTarget, which finds the field to fill, and
 * numberOf, which reads the value. Keys are lowercased first, so the lookup tables must hold
 * lower-case names. The first bad value ends the parse with an error; unknown keys are skipped.
 */
#include "engine/particles/particle_config.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/decimal.hpp"

namespace cradle {
namespace {

std::string lowercase(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view trimmed(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The number a value element holds: <real>, <integer>, <true/>, <false/>, or a <string> of
// digits (some tools write numbers as text). Nothing when it is not a finite number.
std::optional<double> numberOf(const pugi::xml_node& value) {
    // Element names are compared exactly, in lower case, unlike the keys. Elements such as array
    // or dict yield nothing.
    std::string_view type = value.name();
    if (type == "true") return 1.0;
    if (type == "false") return 0.0;
    if (type != "real" && type != "integer" && type != "string") return std::nullopt;
    std::string_view text = trimmed(value.child_value());
    // A leading plus is removed first, so "+5" reaches parseDecimal as "5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::optional<double> number = parseDecimal(text);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

// Ties a key to a field through a member pointer, so a new float setting needs one more row in
// kFloatKeys and no new branch.
struct FloatKey {
    const char* name;  // lower case
    float ParticleConfig::*member;
};

// Both spellings of the radial and tangential variance keys lead to the same field; if a file has
// both, the later one wins.
constexpr FloatKey kFloatKeys[] = {
    {"particlelifespan", &ParticleConfig::particleLifespan},
    {"particlelifespanvariance", &ParticleConfig::particleLifespanVariance},
    {"angle", &ParticleConfig::angle},
    {"anglevariance", &ParticleConfig::angleVariance},
    {"speed", &ParticleConfig::speed},
    {"speedvariance", &ParticleConfig::speedVariance},
    {"sourcepositionvariancex", &ParticleConfig::sourcePositionVarianceX},
    {"sourcepositionvariancey", &ParticleConfig::sourcePositionVarianceY},
    {"gravityx", &ParticleConfig::gravityX},
    {"gravityy", &ParticleConfig::gravityY},
    {"radialacceleration", &ParticleConfig::radialAcceleration},
    {"radialaccelvariance", &ParticleConfig::radialAccelVariance},
    {"radialaccelerationvariance", &ParticleConfig::radialAccelVariance},
    {"tangentialacceleration", &ParticleConfig::tangentialAcceleration},
    {"tangentialaccelvariance", &ParticleConfig::tangentialAccelVariance},
    {"tangentialaccelerationvariance", &ParticleConfig::tangentialAccelVariance},
    {"maxradius", &ParticleConfig::maxRadius},
    {"maxradiusvariance", &ParticleConfig::maxRadiusVariance},
    {"minradius", &ParticleConfig::minRadius},
    {"minradiusvariance", &ParticleConfig::minRadiusVariance},
    {"rotatepersecond", &ParticleConfig::rotatePerSecond},
    {"rotatepersecondvariance", &ParticleConfig::rotatePerSecondVariance},
    {"startparticlesize", &ParticleConfig::startParticleSize},
    {"startparticlesizevariance", &ParticleConfig::startParticleSizeVariance},
    {"finishparticlesize", &ParticleConfig::finishParticleSize},
    {"finishparticlesizevariance", &ParticleConfig::finishParticleSizeVariance},
    {"rotationstart", &ParticleConfig::rotationStart},
    {"rotationstartvariance", &ParticleConfig::rotationStartVariance},
    {"rotationend", &ParticleConfig::rotationEnd},
    {"rotationendvariance", &ParticleConfig::rotationEndVariance},
};

struct ColorKey {
    const char* prefix;  // lower case; followed by red, green, blue or alpha
    ParticleColor ParticleConfig::*member;
};

constexpr ColorKey kColorKeys[] = {
    {"startcolorvariance", &ParticleConfig::startColorVariance},
    {"startcolor", &ParticleConfig::startColor},
    {"finishcolorvariance", &ParticleConfig::finishColorVariance},
    {"finishcolor", &ParticleConfig::finishColor},
};

// Splits a colour key into prefix and component. "startcolorred" does not start with
// "startcolorvariance", so it falls to "startcolor", leaves "red" and yields startColor.r. A
// matching prefix with an unknown rest moves on to the next entry, and null comes back when none
// fits.
float* colorComponent(ParticleConfig& config, const std::string& key) {
    for (const auto& entry : kColorKeys) {
        std::string_view prefix = entry.prefix;
        if (!key.starts_with(prefix)) continue;
        std::string_view rest = std::string_view(key).substr(prefix.size());
        ParticleColor& color = config.*entry.member;
        if (rest == "red") return &color.r;
        if (rest == "green") return &color.g;
        if (rest == "blue") return &color.b;
        if (rest == "alpha") return &color.a;
    }
    return nullptr;
}

// Finds where a known numeric key is stored; nothing for text and unknown keys.
struct NumberTarget {
    // At most one of these is set. They point into the config passed to numberTarget and are valid
    // only while it stays in place.
    float* asFloat = nullptr;
    int* asInt = nullptr;
    double* asDouble = nullptr;
    bool found() const { return asFloat || asInt || asDouble; }
};

NumberTarget numberTarget(ParticleConfig& config, const std::string& key) {
    NumberTarget target;
    for (const auto& entry : kFloatKeys)
        if (key == entry.name) target.asFloat = &(config.*entry.member);
    // Colour prefixes are tried only when no plain float key matched.
    if (!target.found()) target.asFloat = colorComponent(config, key);
    if (key == "maxparticles") target.asInt = &config.maxParticles;
    if (key == "blendfuncsource") target.asInt = &config.blendFuncSource;
    if (key == "blendfuncdestination") target.asInt = &config.blendFuncDestination;
    if (key == "duration") target.asDouble = &config.duration;
    return target;
}

}  // namespace

ParticleParseResult parseParticleConfig(std::span<const std::uint8_t> fileBytes) {
    ParticleParseResult result;
    pugi::xml_document document;
    // load_buffer parses its own copy, so fileBytes is not modified.
    pugi::xml_parse_result parsed = document.load_buffer(fileBytes.data(), fileBytes.size());
    if (!parsed) {
        result.error = std::string("not a readable XML file (") + parsed.description() +
                       " at byte " + std::to_string(parsed.offset) + ")";
        return result;
    }
    // pugixml returns an empty node when a child is asked of an empty node, so one check covers
    // both a missing plist and a missing dict.
    pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        result.error = "not a property list with a dictionary (<plist><dict>)";
        return result;
    }

    // Filled locally and moved into the result only after the whole loop succeeds, so an error
    // never carries half-read settings.
    ParticleConfig config;
    for (pugi::xml_node keyNode = dict.child("key"); keyNode;
         keyNode = keyNode.next_sibling("key")) {
        std::string key = lowercase(trimmed(keyNode.child_value()));
        // The value is whatever node comes straight after the key; pugixml's default parsing drops
        // comments and whitespace-only text between them.
        pugi::xml_node value = keyNode.next_sibling();
        // Two keys in a row mean the first has no value. Without this test the second key would be
        // read as that value.
        if (!value || std::string_view(value.name()) == "key") {
            result.error = "key \"" + std::string(keyNode.child_value()) + "\" has no value";
            return result;
        }
        if (key == "texturefilename") {
            config.textureFileName = std::string(trimmed(value.child_value()));
            continue;
        }
        if (key == "textureimagedata") {
            // Stored untrimmed, unlike the file name; decodeBase64 skips whitespace by itself.
            config.textureImageData = value.child_value();
            continue;
        }
        if (key == "emittertype") {
            auto number = numberOf(value);
            // Compared as a double before any conversion, so 0.5 is rejected rather than cut to 0.
            // A <true/> element counts as 1, radial.
            if (!number || (*number != 0 && *number != 1)) {
                result.error = std::string("emitterType \"") + value.child_value() +
                               "\" is neither 0 (gravity) nor 1 (radial)";
                return result;
            }
            config.emitterType = *number == 1 ? ParticleConfig::EmitterType::Radial
                                              : ParticleConfig::EmitterType::Gravity;
            continue;
        }
        NumberTarget target = numberTarget(config, key);
        // Skipped before the value is read, so an unknown key may hold text, an array or a
        // dictionary without failing the file.
        if (!target.found()) continue;  // a key this engine does not use
        auto number = numberOf(value);
        if (!number) {
            result.error = "key \"" + std::string(keyNode.child_value()) + "\": \"" +
                           value.child_value() + "\" is not a number";
            return result;
        }
        // A key that occurs twice overwrites the earlier value.
        if (target.asFloat) *target.asFloat = static_cast<float>(*number);
        if (target.asDouble) *target.asDouble = *number;
        // std::round takes halves away from zero, so 2.5 becomes 3, and 5e12 is held at
        // 1000000000, which fits a 32-bit int. numberOf has already ruled out NaN, which
        // std::clamp would let through.
        if (target.asInt) {
            // Counts and blend factors are whole numbers; clamp wild values rather than
            // overflow.
            double clamped = std::clamp(std::round(*number), -1e9, 1e9);
            *target.asInt = static_cast<int>(clamped);
        }
    }
    result.config = std::move(config);
    return result;
}

}  // namespace cradle
