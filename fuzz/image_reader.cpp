// Arbitrary bytes given to the layout image reader must give either a layout
// or a std::out_of_range with one of the reader's two texts. A layout that
// reads is written again and must read back equal to itself, consuming
// exactly the bytes that were written.

#include "model/layout_image.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace
{
bool isReaderText (const char* text)
{
    return std::strcmp (text, ziku::texts::readOutOfRange) == 0
           || std::strcmp (text, ziku::texts::skipOutOfRange) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    data_structure::v6::Layout layout;
    try
    {
        ziku::DefaultBinSpanReader reader (data, size);
        const auto result = ziku::detail::deserializeCustom (layout, reader);
        if (result.error != nullptr || result.count != reader.getPosition() || result.count > size)
            __builtin_trap();
    }
    catch (const std::out_of_range& e)
    {
        if (! isReaderText (e.what()))
            __builtin_trap();
        return 0;
    }

    ziku::DefaultBinWriter writer;
    const auto written = ziku::detail::serializeCustom (layout, writer);
    if (written.error != nullptr || written.count != writer.size())
        __builtin_trap();

    data_structure::v6::Layout again;
    ziku::DefaultBinSpanReader reader (writer.data(), writer.size());
    const auto reread = ziku::detail::deserializeCustom (again, reader);
    if (reread.count != writer.size() || ! (again == layout))
        __builtin_trap();
    return 0;
}
