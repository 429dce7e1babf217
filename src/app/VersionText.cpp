/*
 * Turns a version's bytes into label text, checking them before JUCE decodes them as UTF-8.
 */
#include "VersionText.h"

#include "device/version_helpers.h"

juce::String labelTextFromBytes (const std::string& bytes)
{
    if (juce::CharPointer_UTF8::isValidString (bytes.data(), static_cast<int> (bytes.size())))
        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));

    // One bad byte costs the valid sequences too: the bytes C3 A9 FF become three question marks.
    std::string ascii (bytes);
    for (auto& c : ascii)
        if (static_cast<unsigned char> (c) >= 0x80)
            c = '?';

    return juce::String (ascii.data(), ascii.size());
}

juce::String versionLabelText (const data_structure::v1::Version& version, bool withCommit)
{
    return labelTextFromBytes (version_helpers::versionToString (version, withCommit));
}
