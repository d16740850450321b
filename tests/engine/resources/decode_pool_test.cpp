// The decode pool: pictures decoded on its workers are exactly what the main thread would
// decode (premultiplied), each job is decoded once whoever gets to it first, broken bytes
// give nothing, and the pool can be shut down and started again.
#include "engine/resources/decode_pool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/resources/resources.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

using testing::PngKind;

// Shared ownership lets a test keep the bytes for its own decoding after submitting them. A file
// that cannot be read is recorded as a failure and gives empty bytes, so callers never get a null
// pointer.
std::shared_ptr<const std::vector<std::uint8_t>> bytesOf(const std::string& name) {
    auto bytes = resources::read(name);
    EXPECT_TRUE(bytes) << name;
    return std::make_shared<const std::vector<std::uint8_t>>(bytes.value_or(std::vector<std::uint8_t>{}));
}

// Straight alpha, as the decoder gives it.
Image decodedOnThisThread(const std::vector<std::uint8_t>& bytes) {
    // ASSERT cannot be used in a function that returns a value, so a failed decode is recorded and
    // an empty image goes back to the caller.
    auto image = decodePng(bytes);
    EXPECT_TRUE(image);
    return image ? *image : Image{};
}

// The name goes with the bytes because decodes are counted by name.
struct Picture {
    std::string name;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

class DecodePoolTest : public ::testing::Test {
protected:
    // Pictures of every kind and of several sizes, under names no other test uses.
    std::vector<Picture> writePictures(const std::string& prefix, int count) {
        const PngKind kinds[] = {PngKind::Rgba, PngKind::Rgb, PngKind::Gray, PngKind::Palette};
        std::vector<Picture> pictures;
        for (int i = 0; i < count; ++i) {
            std::string name = prefix + std::to_string(i) + ".png";
            // Widths cycle through 3 to 9 and kinds through four, so the two combine differently
            // from picture to picture, while the height keeps growing. Picture 5 is 8 x 105 and
            // Rgb.
            folder.writePng(name, 3 + i % 7, 40 + 13 * i, kinds[i % 4]);
            pictures.push_back({name, bytesOf(name)});
        }
        return pictures;
    }
    testing::TempResources folder;
};

// All jobs are submitted before the first is collected, which gives the workers a backlog to
// share.
TEST_F(DecodePoolTest, PicturesDecodedOnTheWorkersMatchThoseDecodedOnTheMainThread) {
    auto pictures = writePictures("parallel_", 24);
    std::vector<std::shared_ptr<DecodeJob>> jobs;
    for (const auto& picture : pictures)
        jobs.push_back(DecodePool::instance().submit(picture.name, picture.bytes));
    // Collected in the reverse order, so some are still queued and some long finished.
    for (size_t i = jobs.size(); i-- > 0;) {
        SCOPED_TRACE(pictures[i].name);
        auto prepared = jobs[i]->collect();
        ASSERT_TRUE(prepared);
        // The reference takes the same two steps, decoding and preparing, without going through
        // the pool.
        PreparedPixels expected = preparePixels(decodedOnThisThread(*pictures[i].bytes));
        EXPECT_EQ(prepared->image.width, expected.image.width);
        EXPECT_EQ(prepared->image.height, expected.image.height);
        EXPECT_EQ(prepared->image.rgba, expected.image.rgba);
        EXPECT_EQ(prepared->left, expected.left);
        EXPECT_EQ(prepared->top, expected.top);
        EXPECT_EQ(prepared->content, expected.content);
        EXPECT_TRUE(jobs[i]->finished());
    }
    // The reference decodes above do not add to this count, so a second decode by a worker or by
    // the collector would show as 2.
    for (const auto& picture : pictures)
        EXPECT_EQ(decodeCountOf(picture.name), 1) << picture.name << ": decoded once, by the pool";
}

TEST_F(DecodePoolTest, EachJobIsDecodedOnceWhetherAWorkerOrTheCollectorGetsToItFirst) {
    auto pictures = writePictures("race_", 40);
    // There is no waiting between submitting and collecting, and forty tries give both orders a
    // chance to happen. The result must be the same for either.
    for (const auto& picture : pictures) {
        // Collected at once: a worker may or may not have taken it yet.
        auto image = DecodePool::instance().submit(picture.name, picture.bytes)->collect();
        ASSERT_TRUE(image) << picture.name;
        EXPECT_EQ(decodeCountOf(picture.name), 1) << picture.name;
    }
}

TEST_F(DecodePoolTest, BrokenBytesGiveNoPicture) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The last case has a valid signature and the start of an IHDR chunk for an 8 x 8 picture, but
    // stops five bytes before the end of the header's data.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"header only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H',
                         'D', 'R', 0, 0, 0, 8, 0, 0, 0, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name only labels the job; no file is written for it, as the pool works from the
        // bytes it is handed.
        auto job = DecodePool::instance().submit(
            std::string("broken_") + c.name,
            std::make_shared<const std::vector<std::uint8_t>>(c.bytes));
        EXPECT_FALSE(job->collect());
        // A failed decode still completes the job, so nobody is left waiting for a picture that
        // will not come.
        EXPECT_TRUE(job->finished());
    }
}

TEST_F(DecodePoolTest, AfterAShutdownTheNextJobStartsTheWorkersAgain) {
    auto pictures = writePictures("restart_", 6);
    auto first = DecodePool::instance().submit(pictures[0].name, pictures[0].bytes);
    // The first job may still be queued at this point, and shutdown has to see it through before
    // returning.
    DecodePool::instance().shutdown();
    EXPECT_TRUE(first->finished()) << "the queue is emptied before the workers stop";
    std::vector<std::shared_ptr<DecodeJob>> jobs;
    for (size_t i = 1; i < pictures.size(); ++i)
        jobs.push_back(DecodePool::instance().submit(pictures[i].name, pictures[i].bytes));
    for (auto& job : jobs) EXPECT_TRUE(job->collect());
    // A result decoded before the shutdown can still be collected after the workers were replaced.
    EXPECT_TRUE(first->collect());
    EXPECT_GE(DecodePool::instance().workerCount(), 1);
}

// Each colour becomes colour x alpha / 255, and alpha stays as it is. With alpha 128, a colour of
// 128 gives 64.25 and so 64, while 1 gives 0.502 and so 1, where cutting off the fraction would
// give 0.
TEST(PremultiplyTest, ColoursAreScaledByAlphaRoundedToNearest) {
    struct Case {
        std::array<std::uint8_t, 4> straight, premultiplied;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 255, 255, 255}},
        {{200, 100, 50, 0}, {0, 0, 0, 0}},
        {{255, 128, 1, 128}, {128, 64, 1, 128}},
        {{10, 20, 30, 1}, {0, 0, 0, 1}},
        {{255, 255, 255, 254}, {254, 254, 254, 254}},
    };
    // One row with a pixel for each case, so pixel i starts at byte 4 * i of the result.
    Image image{static_cast<int>(std::size(cases)), 1, {}};
    for (const auto& c : cases) image.rgba.insert(image.rgba.end(), c.straight.begin(), c.straight.end());
    premultiplyInPlace(image);
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::array<std::uint8_t, 4> got;
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, got.begin());
        EXPECT_EQ(got, cases[i].premultiplied) << "case " << i;
    }
}

}  // namespace
}  // namespace cradle
