// Block decoder on arbitrary bytes: never reads outside the input, never
// writes past the capacity and never reports more than the capacity. When it
// accepts a stream, the streaming decoder must deliver the same bytes. Every
// input is also compressed and must decode back to itself, and the fast
// compressor must emit exactly the stream of the step-by-step one.
#include "model/mpak.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr std::size_t kCapacity = 16384;

void check (bool condition)
{
    if (! condition)
        std::abort();
}

void decodeWithCapacity (const std::uint8_t* data, std::size_t size, std::size_t capacity)
{
    // Exactly capacity bytes, so ASan catches any write beyond it.
    std::vector<std::uint8_t> out (capacity == 0 ? 1 : capacity);
    const auto decoded = mpak::decompress (data, size, out.data(), capacity);
    check (decoded <= capacity);

    if (decoded == 0)
        return;

    mpak::OnlineDecompressor online (data, size, capacity + 8);
    for (std::size_t i = 0; i < decoded; ++i)
        check (online.GetNext() == (0x100u | out[i]));
    check (online.GetNext() == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    decodeWithCapacity (data, size, kCapacity);
    decodeWithCapacity (data, size, size % 97);

    std::vector<std::uint8_t> packed (mpak::details::storedFormSize (size));
    const auto packedSize = mpak::details::compress_inplace_all (data, size, packed.data());
    check (packedSize <= packed.size());

    std::vector<std::uint8_t> stepwise (packed.size());
    const auto stepwiseSize = mpak::details::compress_stepwise (data, size, stepwise.data());
    check (stepwiseSize == packedSize);
    for (std::size_t i = 0; i < packedSize; ++i)
        check (stepwise[i] == packed[i]);

    std::vector<std::uint8_t> unpacked (size == 0 ? 1 : size);
    check (mpak::decompress (packed.data(), packedSize, unpacked.data(), size) == size);
    for (std::size_t i = 0; i < size; ++i)
        check (unpacked[i] == data[i]);

    return 0;
}
