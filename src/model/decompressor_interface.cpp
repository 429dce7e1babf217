/*
 * Hides the streaming mpak decoder behind an untyped handle, which the caller owns and must
 * delete.
 */
#include "model/decompressor_interface.h"

#include "model/mpak.h"

void* DecompressorGenerate (const std::uint8_t* data, std::size_t size, std::size_t capacity)
{
    return new mpak::OnlineDecompressor (data, size, capacity);
}

std::uint8_t DecompressorGetNextByte (void* handle)
{
    if (handle == nullptr)
        return 0xFF;

    const auto next = static_cast<mpak::OnlineDecompressor*> (handle)->GetNext();
    // Bit 8 marks a decoded byte: 0x141 yields 0x41, 0x041 yields 0xFF.
    return (next & 0x100u) != 0 ? static_cast<std::uint8_t> (next) : std::uint8_t { 0xFF };
}

void DecompressorDelete (void* handle) noexcept
{
    delete static_cast<mpak::OnlineDecompressor*> (handle);
}
