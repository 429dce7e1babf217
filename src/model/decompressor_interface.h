#pragma once

#include <cstddef>
#include <cstdint>

/** Handle interface around the streaming mpak decoder, for code that keeps a
    decoder without knowing its type. The input must stay valid and unchanged
    until the handle is deleted. */

/** A new streaming decoder over size bytes at data that accepts a decoded
    size of at most capacity. Never empty; allocation failure throws
    std::bad_alloc. */
void* DecompressorGenerate (const std::uint8_t* data, std::size_t size, std::size_t capacity);

/** The next decoded byte; 0xFF when the handle is empty or the stream is
    exhausted or invalid. A decoded 0xFF looks the same as the end, so
    callers count the bytes they need. */
std::uint8_t DecompressorGetNextByte (void* handle);

/** Destroys the decoder behind the handle; an empty handle is allowed. */
void DecompressorDelete (void* handle) noexcept;

/** Deleter for owning a handle as std::unique_ptr<void, DecompressorDeleter>. */
struct DecompressorDeleter
{
    void operator() (void* handle) const noexcept { DecompressorDelete (handle); }
};
