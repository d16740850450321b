#include "engine/resources/decode_pool.hpp"

#if defined(__linux__)
#include <pthread.h>
#endif

#include <algorithm>
#include <cstring>
#include <map>

namespace cradle {
namespace {

// Enough to decode a screen's pictures in a fraction of the time, few enough to leave the
// render thread and the driver's own threads their cores.
constexpr unsigned kMostWorkers = 4;

struct DecodeCounts {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> byName;
};
DecodeCounts& decodeCounts() {
    // Never destroyed, like the pool: a worker may still count while the process exits.
    static DecodeCounts& counts = *new DecodeCounts;
    return counts;
}

}  // namespace

std::optional<Image> decodePngCounted(const std::string& name,
                                      const std::vector<std::uint8_t>& bytes) {
    {
        DecodeCounts& counts = decodeCounts();
        std::lock_guard<std::mutex> lock(counts.mutex);
        ++counts.byName[name];
    }
    return decodePng(bytes);
}

int decodeCountOf(const std::string& name) {
    DecodeCounts& counts = decodeCounts();
    std::lock_guard<std::mutex> lock(counts.mutex);
    auto found = counts.byName.find(name);
    return found == counts.byName.end() ? 0 : found->second;
}

bool DecodeJob::runIfQueued() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Queued) return false;
        state_ = State::Running;
    }
    std::optional<PreparedPixels> prepared;
    if (!cancelled_.load(std::memory_order_relaxed)) {
        if (auto image = decodePngCounted(name_, *bytes_)) prepared = preparePixels(std::move(*image));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = std::move(prepared);
        state_ = State::Done;
        bytes_.reset();
    }
    done_.notify_all();
    return true;
}

std::optional<PreparedPixels> DecodeJob::collect() {
    runIfQueued();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
    return std::move(result_);
}

bool DecodeJob::finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

DecodePool& DecodePool::instance() {
    // Never destroyed: its idle workers wait on it until the process ends, as the GL
    // driver's own threads do. Joining them from a static destructor would race the
    // leak checker's look at every thread at exit, and a worker must never find its pool
    // gone under it.
    static DecodePool& pool = *new DecodePool;
    return pool;
}

DecodePool::DecodePool() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads (the browser build has none): no workers; each job is decoded
    // on the main thread when its texture collects it, as a job no worker took is.
    workerCount_ = 0;
#else
    unsigned cores = std::thread::hardware_concurrency();
    workerCount_ = static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostWorkers));
#endif
}

std::shared_ptr<DecodeJob> DecodePool::submit(
    std::string name, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    auto job = std::make_shared<DecodeJob>(std::move(name), std::move(bytes));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        if (workers_.empty() && workerCount_ > 0) {
            stopping_ = false;
            for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { work(); });
        }
    }
    wake_.notify_one();
    return job;
}

void DecodePool::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
    workers_.clear();
}

void DecodePool::work() {
#if defined(__linux__)
    // Named, so profilers and debuggers tell the workers from the render thread.
    pthread_setname_np(pthread_self(), "cradle-decode");
#endif
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->runIfQueued();
    }
}

}  // namespace cradle
