// Pictures: the header reader the texture cache uses to size a picture before decoding,
// and the decoder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/resources/image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    auto header = cradle::readPngSize(bytes);
    auto image = cradle::decodePng(bytes);
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->rgba.size() != static_cast<std::size_t>(image->width) *
                                            static_cast<std::size_t>(image->height) * 4))
        __builtin_trap();
    (void)header;
    return 0;
}
