// A small pool of worker threads that decode PNG pictures ahead of their first draw.
//
// A screen's pictures are decoded in parallel as soon as the screen is built, so the first
// frame finds them ready instead of decoding them one after another on the render thread.
// The workers see only a job: the file's bytes in, the pixels made ready for the GPU out
// (premultiplied, and cropped where the picture is mostly transparent margin: see
// prepared_pixels.hpp), so the render thread only has to upload them.
// No engine object is touched off the main thread; the texture that asked collects the
// result on the main thread when it is first drawn, and reports a broken picture then, at
// the same moment as without the pool.
//
// Threading: `submit`, `collect` and `cancel` are called from the main thread only; the
// workers start with the first job and wait for more until the process ends (or
// `shutdown` joins them). A job waited for before a worker took it is decoded by the waiting thread
// itself, so waiting never costs more than decoding.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/image.hpp"
#include "engine/resources/prepared_pixels.hpp"

namespace cradle {

class DecodeJob {
public:
    DecodeJob(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}

    // Decodes now on this thread unless a worker has already started or finished; then
    // waits for it. The pixels made ready for the GPU, or nothing when the picture is
    // broken. Once only: the result is handed over.
    std::optional<PreparedPixels> collect();
    // The texture went: a worker that has not started skips the job.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool finished() const;

private:
    friend class DecodePool;
    enum class State { Queued, Running, Done };
    // Claims the job and decodes it; false when someone else had claimed it.
    bool runIfQueued();

    const std::string name_;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
    std::optional<PreparedPixels> result_;
};

class DecodePool {
public:
    static DecodePool& instance();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // Queues the decoding of the PNG file `name`, whose bytes are given.
    std::shared_ptr<DecodeJob> submit(std::string name,
                                      std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    // Joins the workers (after finishing what they hold); a later submit starts them again.
    void shutdown();
    int workerCount() const { return workerCount_; }

private:
    DecodePool();
    void work();

    int workerCount_ = 1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

// Decodes the PNG file `name` from its bytes, counting the decode (any thread).
std::optional<Image> decodePngCounted(const std::string& name,
                                      const std::vector<std::uint8_t>& bytes);
// How many times the picture `name` has been decoded in this process.
int decodeCountOf(const std::string& name);

}  // namespace cradle
