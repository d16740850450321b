// Checks the shipped resources/ folder: every picture, sound and particle definition can
// be read by the libraries the game uses, every texture a particle file names is there,
// and every resource name written in the game's code (quoted, or formatted from a
// numbered range) has its file.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Walks the resource folder and the source text and cross-checks them: files are opened with
// libpng, SDL_mixer and pugixml, and names found in the code are looked up on disk. Most tests
// gather problems in a list and report them together through join, so one run shows every bad
// file. kNumberedNames ties two tests together: one requires each formatted name in the code to
// have a row there, the other expands each row and looks for its files.
const fs::path kSourceDir = CRADLE_TEST_SOURCE_DIR;
const fs::path kResources = kSourceDir / "resources";

// Names the code builds with a number: the pattern as written in the code and the range
// of numbers it is formatted with.
struct NumberedName {
    // Goes to snprintf with a single int, so it must hold exactly one integer conversion such as
    // %d.
    const char* pattern;
    int first;
    // Inclusive: 1 to 6 stands for six files.
    int last;
};

// Rows are matched by the exact text of the pattern, so a pattern edited in the code must be
// edited here too. A 0 before %d is a literal digit: "Baby_Care_diper_0%d_1.png" with 3 gives
// "Baby_Care_diper_03_1.png". A range that changes extension partway takes two rows, as the Toy_
// sounds do.
const NumberedName kNumberedNames[] = {
    {"LevelScreen_%d_1.png", 1, 6},
    {"LevelScreen_%d_2.png", 1, 6},
    {"DressUP_Cloth_Icon_%d.png", 1, 11},
    {"DressUP_Cloth_Big_%d.png", 1, 11},
    {"DressUP_Purse_1_Icon_%d.png", 1, 8},
    {"DressUP_Purse_%d.png", 1, 8},
    {"DressUP_Sandal_Icon_%d.png", 1, 10},
    {"DressUP_Sandal_%d.png", 1, 10},
    {"Baby_Care_Dyper_icon_%d.png", 1, 5},
    {"Baby_Care_Toy_icon_%d.png", 1, 5},
    {"Baby_Care_diper_0%d_1.png", 1, 5},
    {"Baby_Care_diper_0%d_2.png", 1, 5},
    {"Baby_Care_diper_0%d_3.png", 1, 5},
    {"Baby_Care_toy%d.png", 1, 5},
    {"Baby_Cloth_Penal_Main_Icon_%d.png", 1, 6},
    {"Baby_Cloth_boy_cloth_%d.png", 1, 5},
    {"Baby_Cloth_boy_cloth_%d_Icon.png", 1, 5},
    {"Baby_Cloth_girl_clothe_%d.png", 1, 5},
    {"Baby_Cloth_girl_clothe_%d_Icon.png", 1, 5},
    {"Baby_Cloth_boycap%d.png", 1, 5},
    {"Baby_Cloth_boycap%d_Icon.png", 1, 5},
    {"Baby_Cloth_girl_%d.png", 1, 5},
    {"Baby_Cloth_girl_%d_Icon.png", 1, 5},
    {"Baby_Cloth_boy_g%d.png", 1, 5},
    {"Baby_Cloth_boy_g%d_Icon.png", 1, 5},
    {"Baby_Cloth_girl_g%d.png", 1, 5},
    {"Baby_Cloth_girl_g%d_Icon.png", 1, 5},
    {"Baby_Cloth_boy%d_socks.png", 1, 5},
    {"Baby_Cloth_boy%d_socks_Icon.png", 1, 5},
    {"Baby_Cloth_girl%d_socks.png", 1, 5},
    {"Baby_Cloth_girl%d_socks_Icon.png", 1, 5},
    {"Baby_Cloth_hairband%d.png", 1, 5},
    {"Baby_Cloth_hairband%d_Icon.png", 1, 5},
    {"Baby_Care_lip_%d.png", 1, 4},
    {"Baby_Bath_lip%d.png", 1, 4},
    {"Baby_Bath_toy%d.png", 1, 4},
    {"Baby_Bath_bubble_%d.png", 1, 4},
    {"Baby_Bath_water_animation_%d.png", 1, 3},
    {"Baby_Care_ballon_%d.png", 1, 4},
    {"Baby_Care_syrup_1_%d.png", 1, 3},
    {"Hospitalbeat_%d.png", 1, 4},
    {"Hospitalhospital_toy%d.png", 1, 4},
    {"Hospitalhospital_label_%d.png", 1, 2},
    {"MomCare_Cutting_apple_slice_0%d.png", 1, 4},
    {"MomCare_Cutting_milk_animation_%d.png", 1, 5},
    {"MomCare_Cutting_salad_%d.png", 1, 6},
    {"MomCare_Cutting_juice_flow_%d.png", 1, 3},
    {"MomCare_Cutting_juice_flow_0%d.png", 1, 3},
    {"Icon_veg%d.png", 1, 6},
    {"Ani_%d.png", 1, 5},
    {"new_strawberry%d.png", 1, 5},
    {"shopping_clothes_g_%d.png", 1, 4},
    {"shopping_clothes_b_%d.png", 1, 5},
    {"shopping_d%d.png", 1, 4},
    {"shopping_cap_%d.png", 1, 4},
    {"shopping_shoes_%d.png", 1, 4},
    {"shopping_socks_%d.png", 1, 4},
    {"shopping_rumal_%d.png", 1, 3},
    {"water%d.png", 1, 3},
    {"sauce%d.png", 1, 3},
    {"Oven%d.png", 1, 4},
    {"Oven_Button%d.png", 1, 4},
    {"Toy_%d.wav", 1, 2},
    {"Toy_%d.mp3", 3, 4},
};

// Quoted strings in the code that look like resource names but are not: a help text that
// shows a file name as an example, and the names of autoplay's screenshots.
const std::set<std::string> kNotResourceNames = {"shot NAME.png", "auto_%04d_%s.png"};

// A result longer than 255 characters is cut off, not written past the buffer.
std::string format(const char* pattern, int n) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// Looks only at the folder's own entries, not at subfolders. Extensions include the dot and are
// compared exactly, so ".ttf" does not find a ".TTF" file. A missing folder gives an empty list,
// which a test looping over it would pass; the counts in FolderHoldsTheGeneratedSet guard against
// that.
std::vector<fs::path> filesWithExtensions(const fs::path& dir, std::set<std::string> exts) {
    std::vector<fs::path> found;
    if (!fs::is_directory(dir)) return found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && exts.count(entry.path().extension().string()))
            found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps reports the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

// Each entry starts with its own line break, so the list begins below the message it is appended
// to.
std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out;
}

// Returns an empty string when the file is a readable 8-bit PNG, else what is wrong.
std::string checkPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reaches through the signature (8 bytes), the chunk length and type (8), width and height
    // (8), bit depth and colour type. The depth is taken from these raw bytes because the RGBA
    // read below delivers 8 bits a channel whatever the file holds.
    std::vector<unsigned char> header(26);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return "too short for a PNG";
    if (png_sig_cmp(header.data(), 0, 8) != 0) return "not a PNG";
    // IHDR is always the first chunk; byte 24 is the bit depth per channel.
    if (header[24] != 8) return "bit depth " + std::to_string(header[24]) + ", not 8";

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::string("libpng: ") + image.message;
    // Must be set before PNG_IMAGE_SIZE is evaluated, since the buffer size follows from the
    // format: four bytes a pixel here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        // Copied out before the image is released.
        std::string message = image.message;
        png_image_free(&image);
        return "libpng: " + message;
    }
    if (image.width == 0 || image.height == 0) return "empty picture";
    return "";
}

// The width and height in a PNG's header, or nothing when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Ends just after the two sizes: width is in bytes 16..19, height in 20..23. Nothing is
    // decoded, which keeps the size comparison of many pictures cheap.
    std::vector<unsigned char> header(24);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        png_sig_cmp(header.data(), 0, 8) != 0)
        return std::nullopt;
    // PNG stores numbers with the highest byte first: 0, 0, 2, 128 reads as 2 * 256 + 128 = 640.
    auto be32 = [&](size_t at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    return std::pair{be32(16), be32(20)};
}

// The picture names of the generator's manifest (the first column of each row).
std::vector<std::string> manifestPictures() {
    // If the manifest cannot be opened, the list comes back empty and the caller's minimum count
    // fails.
    std::ifstream in(kSourceDir / "tools" / "resources" / "manifest.tsv");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // On a row without a tab, find returns npos and the whole line becomes the name.
        names.push_back(line.substr(0, line.find('\t')));
    }
    return names;
}

const std::string kHighResolutionSuffix = "@2x.png";

// Holds SDL audio open for the length of one test. The constructor does not throw: it stops at the
// first failed step and keeps the reason, so callers must check open() before loading sounds.
// Anything loaded has to be freed before this object goes out of scope, because the destructor
// shuts the mixer down.
class AudioDevice {
public:
    AudioDevice() {
        // The driver is chosen during SDL_Init, so the hint has to come first. The dummy driver
        // lets the tests run on machines without sound hardware.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            error_ = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        Mix_Init(MIX_INIT_MP3);
        // Signed 16-bit mono at 22050 Hz. Mix_LoadWAV_RW converts to the opened format, so the
        // device must be open before a sound is decoded.
        if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
            error_ = std::string("Mix_OpenAudio: ") + Mix_GetError();
            return;
        }
        open_ = true;
    }
    ~AudioDevice() {
        // Closed only if opening succeeded; the mixer then goes before the SDL library it rests
        // on.
        if (open_) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    bool open() const { return open_; }
    const std::string& error() const { return error_; }

private:
    bool open_ = false;
    std::string error_;
};

// Every quoted resource name in the game's code, with the file it was found in.
std::map<std::string, std::string> quotedNamesInCode() {
    // The closing quote must follow the extension directly, and the name can hold neither a quote
    // nor a line break, so a match cannot run from one string into another. The search is over
    // plain text, so a quoted name inside a comment counts too.
    static const std::regex quoted(R"re("([^"\n]*\.(png|mp3|wav|aiff|plist|ttf|TTF))")re");
    std::map<std::string, std::string> names;
    for (const char* folder : {"engine", "shell", "screens", "app"}) {
        const fs::path dir = kSourceDir / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            // The iterator refers to both the text and the expression instead of copying them, so
            // both are named objects that outlive the loop.
            for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end;
                 ++it) {
                // Group 1 is the name without its quotes. emplace keeps the first file found for a
                // name and ignores later ones.
                names.emplace((*it)[1].str(),
                              fs::relative(entry.path(), kSourceDir).string());
            }
        }
    }
    return names;
}

TEST(ResourceFiles, FolderHoldsTheGeneratedSet) {
    // A near-empty folder would make every other check pass vacuously.
    EXPECT_GE(filesWithExtensions(kResources, {".png"}).size(), 600u);
    EXPECT_GE(filesWithExtensions(kResources, {".mp3", ".wav", ".aiff"}).size(), 55u);
    // An exact count, unlike the minimums above: adding or removing a particle file means changing
    // it.
    EXPECT_EQ(filesWithExtensions(kResources, {".plist"}).size(), 14u);
    EXPECT_TRUE(fs::exists(kResources / "ARLRDBD_0.TTF"));
    EXPECT_TRUE(fs::exists(kResources / "DIGITALDREAM.ttf"));
    EXPECT_TRUE(fs::exists(kResources / "LICENSES"));
}

TEST(ResourceFiles, EveryPictureDecodesAsAn8BitPng) {
    std::vector<std::string> bad;
    for (const auto& path : filesWithExtensions(kResources, {".png"})) {
        const std::string problem = checkPng(path);
        if (!problem.empty()) bad.push_back(path.filename().string() + ": " + problem);
    }
    EXPECT_TRUE(bad.empty()) << "pictures that do not decode:" << join(bad);
}

// Works in both directions: each "@2x" file must have its ordinary picture at half the width and
// height, and each manifest picture must have its "@2x" file.
TEST(ResourceFiles, EveryHighResolutionPictureHasTwiceThePixelsOfItsPicture) {
    std::vector<std::string> bad;
    int copies = 0;
    for (const auto& path : filesWithExtensions(kResources, {".png"})) {
        const std::string name = path.filename().string();
        // The length test comes first so that the subtraction after it cannot wrap around on a
        // short name.
        if (name.size() <= kHighResolutionSuffix.size() ||
            name.compare(name.size() - kHighResolutionSuffix.size(), std::string::npos,
                         kHighResolutionSuffix) != 0)
            continue;
        ++copies;
        const std::string base =
            name.substr(0, name.size() - kHighResolutionSuffix.size()) + ".png";
        auto large = pngSize(path);
        auto small = pngSize(kResources / base);
        // pngSize is empty for a missing file and for one that is not a PNG. Handling this first
        // lets the next branch dereference small.
        if (!small) {
            bad.push_back(name + ": no " + base + " beside it");
        } else if (!large || large->first != 2 * small->first || large->second != 2 * small->second) {
            bad.push_back(name + ": " + (large ? std::to_string(large->first) + " x " +
                                                     std::to_string(large->second)
                                               : std::string("not a PNG")) +
                          ", " + base + " is " + std::to_string(small->first) + " x " +
                          std::to_string(small->second));
        }
    }
    EXPECT_TRUE(bad.empty()) << "high-resolution pictures that do not fit:" << join(bad);

    // The generator makes one for every picture of its manifest.
    std::vector<std::string> without;
    const auto pictures = manifestPictures();
    EXPECT_GE(pictures.size(), 600u);
    for (const auto& name : pictures) {
        // Drops the four characters of ".png", so manifest names are expected to carry that
        // extension.
        const std::string copy = name.substr(0, name.size() - 4) + kHighResolutionSuffix;
        if (!fs::exists(kResources / copy)) without.push_back(name);
    }
    EXPECT_TRUE(without.empty()) << "pictures without a high-resolution copy:" << join(without);
    // Once every manifest picture has its copy, an equal count also rules out copies of pictures
    // the manifest does not list, provided its names are distinct.
    EXPECT_EQ(copies, static_cast<int>(pictures.size()));
}

TEST(ResourceFiles, EverySoundDecodes) {
    AudioDevice audio;
    ASSERT_TRUE(audio.open()) << audio.error();
    std::vector<std::string> bad;
    const auto sounds = filesWithExtensions(kResources, {".mp3", ".wav", ".aiff"});
    for (const auto& path : sounds) {
        // The final 1 makes SDL_mixer close the file handle itself, whether or not decoding
        // succeeds.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (chunk == nullptr) {
            bad.push_back(path.filename().string() + ": " + Mix_GetError());
            continue;
        }
        // A file can decode without an error and still hold no sound.
        if (chunk->alen == 0) bad.push_back(path.filename().string() + ": no samples");
        Mix_FreeChunk(chunk);
    }
    EXPECT_TRUE(bad.empty()) << "sounds that do not decode:" << join(bad);
}

TEST(ResourceFiles, BackgroundMusicOpensAsMusic) {
    AudioDevice audio;
    ASSERT_TRUE(audio.open()) << audio.error();
    // Music takes a different route through SDL_mixer than the chunks in the test above, so
    // decoding there does not prove that these files open here.
    for (const char* name : {"MainSound.mp3", "Twinkle Twinkle Full Mix w cheer.mp3"}) {
        Mix_Music* music = Mix_LoadMUS((kResources / name).c_str());
        EXPECT_NE(music, nullptr) << name << ": " << Mix_GetError();
        if (music != nullptr) Mix_FreeMusic(music);
    }
}

TEST(ResourceFiles, EveryParticleFileParsesAndHasItsTexture) {
    std::vector<std::string> bad;
    for (const auto& path : filesWithExtensions(kResources, {".plist"})) {
        const std::string name = path.filename().string();
        pugi::xml_document doc;
        const auto parsed = doc.load_file(path.c_str());
        if (!parsed) {
            bad.push_back(name + ": " + parsed.description());
            continue;
        }
        const pugi::xml_node dict = doc.child("plist").child("dict");
        if (!dict) {
            bad.push_back(name + ": no <plist><dict>");
            continue;
        }
        std::map<std::string, std::string> values;
        // A plist dict alternates a key element with its value element, so the value is the key's
        // next sibling: <key>angle</key><real>90</real> stores "90" under "angle". A key with
        // nothing after it gets an empty string, and a repeated key keeps the last value.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.child_value()] = key.next_sibling().child_value();
        // Tested with count, because the operator[] look-ups further down insert an empty entry
        // for an absent key.
        for (const char* required : {"maxParticles", "particleLifespan", "duration", "angle",
                                     "speed", "startParticleSize", "emitterType"}) {
            if (!values.count(required)) bad.push_back(name + ": no key " + required);
        }
        // The count test comes first because std::stoi throws on empty text. It reads only the
        // leading integer, so "250.5" counts as 250.
        if (values.count("maxParticles") && std::stoi(values["maxParticles"]) <= 0)
            bad.push_back(name + ": maxParticles must be positive");
        const std::string texture = values["textureFileName"];
        // A particle file that embeds its picture needs no texture file, so the name is checked
        // only when there is no embedded data.
        if (values["textureImageData"].empty()) {
            if (texture.empty()) {
                bad.push_back(name + ": names no texture");
            } else if (!fs::exists(kResources / texture)) {
                bad.push_back(name + ": texture " + texture + " is missing");
            } else if (const auto problem = checkPng(kResources / texture); !problem.empty()) {
                bad.push_back(name + ": texture " + texture + ": " + problem);
            }
        }
    }
    EXPECT_TRUE(bad.empty()) << "particle files with problems:" << join(bad);
}

TEST(ResourceFiles, EveryNameInTheCodeHasItsFile) {
    std::vector<std::string> missing;
    // Every match contains at least a dot and an extension, so name.front() below always has a
    // character to read.
    for (const auto& [name, where] : quotedNamesInCode()) {
        // A bare ".png" is the tail of a name joined from pieces; the numbered table
        // covers those.
        if (name.front() == '.' || kNotResourceNames.count(name)) continue;
        // A pattern is not itself a file name. Here it only needs a row in the table; the next
        // test checks the files behind that row.
        if (name.find('%') != std::string::npos) {
            const auto* row = std::find_if(std::begin(kNumberedNames), std::end(kNumberedNames),
                                           [&](const NumberedName& n) { return name == n.pattern; });
            if (row == std::end(kNumberedNames)) {
                missing.push_back(name + " (" + where +
                                  "): formatted name without a range in kNumberedNames");
            }
            continue;
        }
        if (!fs::exists(kResources / name)) missing.push_back(name + " (" + where + ")");
    }
    EXPECT_TRUE(missing.empty()) << "names used in the code without a file:" << join(missing);
}

// Takes its names from the table alone, so a row is checked even if no code uses its pattern any
// more.
TEST(ResourceFiles, EveryNumberedNameHasAllItsFiles) {
    std::vector<std::string> missing;
    for (const auto& numbered : kNumberedNames) {
        for (int n = numbered.first; n <= numbered.last; ++n) {
            const std::string name = format(numbered.pattern, n);
            if (!fs::exists(kResources / name)) missing.push_back(name);
        }
    }
    EXPECT_TRUE(missing.empty()) << "numbered names without a file:" << join(missing);
}

}  // namespace
