// Streaming decoder and its handle interface on arbitrary bytes: never reads
// outside the input, delivers at most the capacity, and ends for good once it
// has reported the end. On a stream that the block decoder accepts it
// delivers exactly the block decoder's bytes.
#include "model/decompressor_interface.h"
#include "model/mpak.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // The first byte picks a capacity, the rest is the stream.
    if (size == 0)
        return 0;

    const std::size_t capacity = data[0] == 0xFF ? 65535 : data[0] * 16u;
    ++data;
    --size;

    mpak::OnlineDecompressor decoder (data, size, capacity);
    std::size_t delivered = 0;
    for (;;)
    {
        const auto next = decoder.GetNext();
        if (next == 0)
            break;
        check ((next & 0xFF00u) == 0x100u);
        ++delivered;
        check (delivered <= capacity);
    }
    check (decoder.GetNext() == 0);

    // The block decoder lets a token stand up to three bytes further out than
    // the streaming decoder's capacity bound does, hence the wider capacity.
    std::vector<std::uint8_t> block (capacity == 0 ? 1 : capacity);
    if (const auto decoded = mpak::decompress (data, size, block.data(), capacity); decoded > 0)
    {
        mpak::OnlineDecompressor same (data, size, capacity + 3);
        for (std::size_t i = 0; i < decoded; ++i)
            check (same.GetNext() == (0x100u | block[i]));
        check (same.GetNext() == 0);
    }

    // The handle delivers the same bytes, then 0xFF.
    auto* handle = DecompressorGenerate (data, size, capacity);
    mpak::OnlineDecompressor again (data, size, capacity);
    for (std::size_t i = 0; i < delivered; ++i)
        check (DecompressorGetNextByte (handle) == static_cast<std::uint8_t> (again.GetNext()));
    check (DecompressorGetNextByte (handle) == 0xFF);
    DecompressorDelete (handle);

    return 0;
}
