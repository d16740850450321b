// The two random sources the game uses: a strong 32-bit generator (the platform's) and
// the C library's `rand`. Behind one seam so tests and `--random-seed` can make both
// deterministic; the game itself never seeds them.
#pragma once

#include <cstdint>
#include <optional>

namespace cradle::random {

// A uniformly distributed 32-bit number.
std::uint32_t strong32();
// A number from 0 to RAND_MAX, like the C library's rand.
int crand();

// Makes both sources repeatable from `seed`; nothing restores the platform sources.
void seed(std::uint64_t seed);
// Back to the platform sources.
void unseed();
std::optional<std::uint64_t> currentSeed();

// Tests: the next values to return, in order, before the sources are asked again.
void queueStrong32(std::uint32_t value);
void queueCrand(int value);
void clearQueued();

}  // namespace cradle::random
