// Arbitrary bytes as a firmware file: the holder must accept exactly the
// files whose framing a plain reference scan accepts, and hand out in order
// contiguous messages that each end with F7, with progress rising to 1.

#include "FuzzInputFile.h"
#include "device/OvraUpdater.h"

#include <cstdlib>

namespace
{
bool referenceFraming (const std::uint8_t* data, std::size_t size)
{
    bool inside = false;
    for (std::size_t i = 0; i < size; ++i)
    {
        const auto b = data[i];
        if (b == 0xF7)
            inside = false;
        else if (b == 0xF0 && ! inside)
            inside = true;
        else if (! inside || b >= 0x80)
            return false;
    }
    return true;
}

void require (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // In the working folder under a fixed name, so that a run with a fixed
    // seed takes the same path every time.
    static const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("firmware_file_input.syx");

    require (fuzz_input::writeBytes (file, data, size));

    OvraUpdater updater (file);
    require (updater.isValid() == referenceFraming (data, size));

    if (! updater.isValid() || size == 0)
    {
        require (! updater.getNextMessage().has_value());
        return 0;
    }

    double lastProgress = 0.0;
    updater.progressCallback = [&] (double p)
    {
        require (p > lastProgress && p <= 1.0);
        lastProgress = p;
    };
    updater.startSending();

    std::size_t consumed = 0;
    while (auto range = updater.getNextMessage())
    {
        const auto length = static_cast<std::size_t> (range->second - range->first);
        require (length >= 1 && consumed + length <= size);
        require (std::equal (range->first, range->second, data + consumed));
        require (*(range->second - 1) == 0xF7);
        consumed += length;
    }

    const bool endsOnF7 = data[size - 1] == 0xF7;
    require ((updater.getStatus() == OvraUpdater::Finished) == endsOnF7);
    require (! endsOnF7 || lastProgress == 1.0);
    return 0;
}
