/*
 * Serves two random streams, each with the same order of precedence: queued values first, then a
 * seeded generator, then the unseeded source. Everything lives in one function-local state that
 * each function reaches through the same accessor. Seeding and unseeding leave the queues alone,
 * so values queued earlier still come out first.
 */
#include "engine/random/random.hpp"

#include <cstdlib>
#include <deque>
#include <random>

namespace cradle::random {
namespace {
struct State {
    std::optional<std::uint64_t> seed;
    std::mt19937 strong{1};
    std::mt19937 weak{2};
    // The unseeded strong source: one generator seeded once from the system's random
    // device (reading the device costs tens of microseconds a call, and the level menu's
    // re-rolls ask often).
    std::optional<std::mt19937> platform;
    std::deque<std::uint32_t> queuedStrong;
    std::deque<int> queuedWeak;
};
State& state() {
    static State s;
    return s;
}

std::mt19937& platformGenerator(State& s) {
    if (!s.platform) {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(),
                           device(), device(), device(), device()};
        s.platform.emplace(seed);
    }
    return *s.platform;
}
}  // namespace

std::uint32_t strong32() {
    State& s = state();
    if (!s.queuedStrong.empty()) {
        auto value = s.queuedStrong.front();
        s.queuedStrong.pop_front();
        return value;
    }
    if (s.seed) return static_cast<std::uint32_t>(s.strong());
    return static_cast<std::uint32_t>(platformGenerator(s)());
}

int crand() {
    State& s = state();
    if (!s.queuedWeak.empty()) {
        int value = s.queuedWeak.front();
        s.queuedWeak.pop_front();
        return value;
    }
    // The sum is done unsigned because RAND_MAX may be the largest int, where adding 1 would
    // overflow. With RAND_MAX 32767 the remainder runs from 0 to 32767.
    if (s.seed) return static_cast<int>(s.weak() % (static_cast<std::uint32_t>(RAND_MAX) + 1u));
    return std::rand();
}

void seed(std::uint64_t value) {
    State& s = state();
    s.seed = value;
    // The last word, 1 here and 2 below, gives the two generators different sequences from the
    // same seed. Reseeding restarts both, so an equal seed repeats them.
    std::seed_seq strongSeed{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32), 1u};
    std::seed_seq weakSeed{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32), 2u};
    s.strong.seed(strongSeed);
    s.weak.seed(weakSeed);
}

void unseed() { state().seed.reset(); }
std::optional<std::uint64_t> currentSeed() { return state().seed; }

void queueStrong32(std::uint32_t value) { state().queuedStrong.push_back(value); }
void queueCrand(int value) { state().queuedWeak.push_back(value); }
void clearQueued() {
    state().queuedStrong.clear();
    state().queuedWeak.clear();
}

}  // namespace cradle::random
