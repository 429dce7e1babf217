#include "OvraUpdater.h"

#include <algorithm>

OvraUpdater::OvraUpdater (const juce::File& fileToLoad)
    : file (fileToLoad)
{
    if (! file.existsAsFile() || file.getSize() > maxFileSize)
        return;

    if (! file.loadFileAsData (data))
        return;

    // The file may have grown between the size test and the read.
    if (data.getSize() > static_cast<size_t> (maxFileSize))
    {
        data.reset();
        return;
    }

    if (data.getSize() > 0 && ! checkFraming (static_cast<const std::uint8_t*> (data.getData()), data.getSize()))
    {
        data.reset(); // an invalid file is never streamed, so its bytes are not kept
        return;
    }

    size = data.getSize();
    status = Loaded;
}

bool OvraUpdater::checkFraming (const std::uint8_t* bytes, size_t count)
{
    bool outside = true;

    for (size_t i = 0; i < count; ++i)
    {
        const auto b = bytes[i];

        if (b == 0xF7)
        {
            outside = true;
        }
        else if (b == 0xF0)
        {
            if (! outside)
                return false;
            outside = false;
        }
        else if (outside || b >= 0x80)
        {
            return false;
        }
    }

    return true;
}

bool OvraUpdater::holdsCompleteMessages() const
{
    if (status == Invalid || size == 0)
        return false;

    // The framing check has passed: with the last byte an F7, every F0 is
    // closed, so one F0 is one complete message.
    const auto* bytes = static_cast<const std::uint8_t*> (data.getData());
    return bytes[size - 1] == 0xF7 && std::find (bytes, bytes + size, std::uint8_t { 0xF0 }) != bytes + size;
}

bool OvraUpdater::hasNextMessage() const
{
    if (status == Finished || status == Invalid)
        return false;

    // Framing passed: an F0 ahead opens a message, complete when the file
    // ends with an F7.
    const auto* bytes = static_cast<const std::uint8_t*> (data.getData());
    return holdsCompleteMessages() && std::find (bytes + position, bytes + size, std::uint8_t { 0xF0 }) != bytes + size;
}

void OvraUpdater::startSending()
{
    // An invalid file stays invalid: nothing of it may reach the controller.
    if (status != Invalid)
        status = Sending;
}

std::optional<OvraUpdater::MessageRange> OvraUpdater::getNextMessage()
{
    if (status == Finished || status == Invalid)
        return std::nullopt;

    const auto* bytes = static_cast<const std::uint8_t*> (data.getData());
    const auto length = data.getSize();

    size_t end = position;
    while (end < length && bytes[end] != 0xF7)
        ++end;

    if (end >= length)
        return std::nullopt;

    const auto start = position;
    position = end + 1;

    if (progressCallback)
        progressCallback (static_cast<double> (position) / static_cast<double> (size));

    if (status == Loaded)
        status = Sending;
    else if (status == Sending && position == length)
        status = Finished;

    return MessageRange { bytes + start, bytes + position };
}
