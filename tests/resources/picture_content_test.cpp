// Checks what the shipped pictures show, not only that they decode: pictures the screens
// offer side by side as different choices (the shop's products, the dress-up items, the
// diapers, the toys) are not pixel for pixel the same, and no picture the generator's
// manifest describes as seen is entirely transparent.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = CRADLE_TEST_SOURCE_DIR;
const fs::path kResources = kSourceDir / "resources";
const fs::path kManifest = kSourceDir / "tools" / "resources" / "manifest.tsv";

struct Pixels {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<png_byte> rgba;  // 4 bytes a pixel, whatever the file's own format

    bool operator==(const Pixels&) const = default;
};

std::optional<Pixels> decode(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels{image.width, image.height, std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

std::string numbered(const std::string& pattern, int n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), n);
    return buffer;
}

// A set of pictures one screen offers as different choices.
struct ChoiceSet {
    std::string what;
    std::vector<std::string> names;
};

ChoiceSet range(const std::string& what, const std::string& pattern, int first, int last) {
    ChoiceSet set{what, {}};
    for (int n = first; n <= last; ++n) set.names.push_back(numbered(pattern, n));
    return set;
}

std::vector<ChoiceSet> choiceSets() {
    std::vector<ChoiceSet> sets = {
        // the shelf pages: every product the wish bubble can ask for
        {"shop products",
         {"shopping_body_lotion.png", "shopping_cap_1.png", "shopping_cap_2.png",
          "shopping_cap_3.png", "shopping_cap_4.png", "shopping_clothes_b_1.png",
          "shopping_clothes_b_2.png", "shopping_clothes_b_3.png", "shopping_clothes_b_4.png",
          "shopping_clothes_b_5.png", "shopping_clothes_g_1.png", "shopping_clothes_g_2.png",
          "shopping_clothes_g_3.png", "shopping_clothes_g_4.png", "shopping_d1.png",
          "shopping_d2.png", "shopping_d3.png", "shopping_d4.png", "shopping_kit_box.png",
          "shopping_milk_bottle.png", "shopping_milk_bottle_1.png", "shopping_plane.png",
          "shopping_powder.png", "shopping_rumal_1.png", "shopping_rumal_2.png",
          "shopping_rumal_3.png", "shopping_shoes_1.png", "shopping_shoes_2.png",
          "shopping_shoes_3.png", "shopping_shoes_4.png", "shopping_smallpin.png",
          "shopping_socks_1.png", "shopping_socks_2.png", "shopping_socks_3.png",
          "shopping_socks_4.png", "shopping_teddy_bear.png", "shopping_toy.png",
          "shopping_toy_ball.png"}},
        range("mother's dresses", "DressUP_Cloth_Big_%d.png", 1, 11),
        range("mother's dress buttons", "DressUP_Cloth_Icon_%d.png", 1, 11),
        range("mother's purses", "DressUP_Purse_%d.png", 1, 8),
        range("mother's purse buttons", "DressUP_Purse_1_Icon_%d.png", 1, 8),
        range("mother's sandals", "DressUP_Sandal_%d.png", 1, 10),
        range("mother's sandal buttons", "DressUP_Sandal_Icon_%d.png", 1, 10),
        range("diaper buttons", "Baby_Care_Dyper_icon_%d.png", 1, 5),
        range("diapers, front", "Baby_Care_diper_0%d_1.png", 1, 5),
        range("care toys", "Baby_Care_toy%d.png", 1, 5),
        range("care toy buttons", "Baby_Care_Toy_icon_%d.png", 1, 5),
        range("bath toys", "Baby_Bath_toy%d.png", 1, 4),
    };
    // the baby's dress-up lists: each kind of item, for the boy and for the girl, both the
    // worn picture and its button
    for (const char* pattern :
         {"Baby_Cloth_boy_cloth_%d", "Baby_Cloth_girl_clothe_%d", "Baby_Cloth_boycap%d",
          "Baby_Cloth_girl_%d", "Baby_Cloth_boy_g%d", "Baby_Cloth_girl_g%d",
          "Baby_Cloth_boy%d_socks", "Baby_Cloth_girl%d_socks", "Baby_Cloth_hairband%d"}) {
        sets.push_back(range(std::string("baby dress-up ") + pattern, std::string(pattern) + ".png",
                             1, 5));
        sets.push_back(range(std::string("baby dress-up buttons ") + pattern,
                             std::string(pattern) + "_Icon.png", 1, 5));
    }
    return sets;
}

struct ManifestRow {
    std::string name;
    std::string description;
};

std::vector<ManifestRow> manifest() {
    std::vector<ManifestRow> rows;
    std::ifstream in(kManifest);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) fields.push_back(cell);
        if (fields.size() == 5) rows.push_back({fields[0], fields[4]});
    }
    return rows;
}

// The manifest marks a picture that is never seen (an invisible container) by starting
// its description with "invisible".
bool meantToBeSeen(const ManifestRow& row) { return row.description.rfind("invisible", 0) != 0; }

}  // namespace

TEST(PictureContent, ChoicesOfferedSideBySideDiffer) {
    std::vector<std::string> problems;
    for (const ChoiceSet& set : choiceSets()) {
        std::vector<std::pair<std::string, Pixels>> decoded;
        for (const std::string& name : set.names) {
            std::optional<Pixels> pixels = decode(kResources / name);
            if (!pixels) {
                problems.push_back(set.what + ": " + name + " does not decode");
                continue;
            }
            for (const auto& [other, otherPixels] : decoded)
                if (otherPixels == *pixels)
                    problems.push_back(set.what + ": " + other + " and " + name +
                                       " are the same picture");
            decoded.emplace_back(name, std::move(*pixels));
        }
    }
    std::string report;
    for (const std::string& problem : problems) report += problem + "\n";
    EXPECT_TRUE(problems.empty()) << report;
}

TEST(PictureContent, EveryPictureMeantToBeSeenShowsSomething) {
    const std::vector<ManifestRow> rows = manifest();
    ASSERT_GT(rows.size(), 600u) << "the manifest at " << kManifest << " was not read whole";
    std::vector<std::string> blank;
    int checked = 0;
    for (const ManifestRow& row : rows) {
        if (!meantToBeSeen(row)) continue;
        std::optional<Pixels> pixels = decode(kResources / row.name);
        ASSERT_TRUE(pixels) << row.name << " does not decode";
        ++checked;
        // A pixel counts as shown when it is more than faintly opaque: a picture of only
        // near-invisible specks is as good as empty on screen.
        bool shows = false;
        for (std::size_t i = 3; i < pixels->rgba.size() && !shows; i += 4)
            shows = pixels->rgba[i] >= 16;
        if (!shows) blank.push_back(row.name);
    }
    EXPECT_GT(checked, 600);
    std::string report;
    for (const std::string& name : blank) report += name + " is entirely transparent\n";
    EXPECT_TRUE(blank.empty()) << report;
}

TEST(PictureContent, TheOnlyUnseenPictureIsTheCareBabysContainer) {
    // Guards the rule above: a description starting with "invisible" exempts a picture,
    // so that word must not creep onto pictures the player sees.
    std::vector<std::string> unseen;
    for (const ManifestRow& row : manifest())
        if (!meantToBeSeen(row)) unseen.push_back(row.name);
    EXPECT_EQ(unseen, std::vector<std::string>{"Baby_Care_chest-.png"});
}
