// Small particle-definition fixtures for the particle tests: a temporary resources folder,
// a plist writer, and the pieces of an embedded picture (a tiny PNG, gzip or zlib, base64).
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/particles/particle_config.hpp"
#include "engine/resources/resources.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::particle_fixtures {

// A fresh resources folder for one test; the previous folder comes back afterwards.
class ParticleResources {
  public:
    // Remembers the old root before replacing it. The folder is named after the running test, so
    // an object of this class can only be made while a test runs, for example as a fixture member.
    ParticleResources() : previous_(resources::root()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = testing::makeUniqueFolder("cradle-particles-" +
                                            std::string(info->test_suite_name()) + "_" +
                                            info->name());
        resources::setRoot(folder_);
    }
    ~ParticleResources() {
        // The root goes back first, so it does not point at a folder that is being deleted. The
        // error code keeps a failed removal from throwing out of the destructor, which would end
        // the program.
        resources::setRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would delete the same folder and reset the root a second time.
    ParticleResources(const ParticleResources&) = delete;
    ParticleResources& operator=(const ParticleResources&) = delete;

    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the engine opens the file. Writing a name again replaces its contents. Subfolders are
        // not created.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

// A PNG of `width` x `height` pixels of one colour.
inline std::vector<std::uint8_t> makePng(int width, int height, Color4B fill) {
    // Rows follow each other without padding, four bytes a pixel, which is what the row stride of
    // 0 in the calls below stands for.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {fill.r, fill.g, fill.b, fill.a});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size needed; the second call does the writing
    // and sets the size to the bytes used.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
    png.resize(size);
    return png;
}

enum class Wrapper { Gzip, Zlib };

// Packs everything in one deflate call, so the output buffer has to be large enough from the
// start.
inline std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& data, Wrapper wrapper) {
    z_stream stream{};
    // 15 + 16 asks zlib for a gzip header and trailer; 15 alone gives a zlib wrapper.
    int windowBits = wrapper == Wrapper::Gzip ? 15 + 16 : 15;
    EXPECT_EQ(
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY),
        Z_OK);
    // deflateBound gives the worst case for this stream's settings, so it has to come after
    // deflateInit2. With that much room, Z_FINISH reaches the end of the stream at once.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    // zlib declares its input pointer without const but does not write through it.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Turns each three bytes into four characters of 6 bits. For the single byte 0x4D the chunk is
// 0x4D0000, its top two groups are 19 and 16, and the result is TQ==.
inline std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = bytes[i] << 16;
        if (i + 1 < bytes.size()) chunk |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        // A byte missing from the last group leaves zero bits in the chunk, and its character is
        // replaced by padding so the length stays a multiple of four.
        out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

// The values of a particle file, written as a plist: numbers as <real>, text as <string>.
struct PlistValues {
    // A map holds one value per key, so a test can set a key again to override simpleEffect, and
    // the output order is fixed. A key set both as number and as text would be written twice.
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;

    // Returns the object itself for chaining. After a chain on a temporary, store the result by
    // value, because a reference to it would outlive the object.
    PlistValues& set(const std::string& key, double value) {
        numbers[key] = value;
        return *this;
    }
    // The text is written into the XML without escaping, so it must not contain < or &.
    PlistValues& set(const std::string& key, const std::string& text) {
        texts[key] = text;
        return *this;
    }

    std::string xml() const {
        std::ostringstream out;
        // Seventeen digits are enough for a double to come back unchanged, including very small
        // lifespans such as 1e-30.
        out.precision(17);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, value] : numbers)
            out << "  <key>" << key << "</key>\n  <real>" << value << "</real>\n";
        for (const auto& [key, text] : texts)
            out << "  <key>" << key << "</key>\n  <string>" << text << "</string>\n";
        out << "</dict>\n</plist>\n";
        return out.str();
    }
};

// A plain effect: `maxParticles` white particles of 8 points living 1 s, endless, at rest,
// showing "dot.png".
inline PlistValues simpleEffect(int maxParticles = 30) {
    // Keys left out here, such as speed, gravity and the variances, keep the engine's defaults.
    // The start and finish values match, so nothing changes over a life unless a test overrides
    // one of them.
    PlistValues values;
    values.set("maxParticles", maxParticles)
        .set("particleLifespan", 1)
        .set("duration", -1)
        .set("emitterType", 0)
        .set("startParticleSize", 8)
        .set("finishParticleSize", 8)
        .set("startColorRed", 1)
        .set("startColorGreen", 1)
        .set("startColorBlue", 1)
        .set("startColorAlpha", 1)
        .set("finishColorRed", 1)
        .set("finishColorGreen", 1)
        .set("finishColorBlue", 1)
        .set("finishColorAlpha", 1)
        .set("blendFuncSource", 770)
        .set("blendFuncDestination", 771)
        .set("textureFileName", std::string("dot.png"));
    return values;
}

// The config the engine reads from `values`.
inline ParticleConfig parsedConfig(const PlistValues& values) {
    // Needs a name because the span passed on only borrows these bytes.
    std::string xml = values.xml();
    auto result =
        parseParticleConfig({reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()});
    EXPECT_TRUE(result.config) << result.error;
    return result.config.value_or(ParticleConfig{});
}

}  // namespace cradle::particle_fixtures
