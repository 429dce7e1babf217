#include "app/AppearanceHelper.h"

#include <BinaryData.h>

juce::Typeface::Ptr FontVek::getTitleTypeface()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
        BinaryData::MontserratSemiBold_ttf, (size_t) BinaryData::MontserratSemiBold_ttfSize);
    return face;
}

juce::Typeface::Ptr FontVek::getTextTypeface()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
        BinaryData::MontserratRegular_ttf, (size_t) BinaryData::MontserratRegular_ttfSize);
    return face;
}

juce::Font FontVek::getTitleFont()
{
    static const juce::Font font = []
    {
        juce::Font f (getTitleTypeface());
        f.setHeight (13.0f);
        f.setExtraKerningFactor (0.15f);
        return f;
    }();
    return font;
}

juce::Font FontVek::getTextFont()
{
    static const juce::Font font = []
    {
        juce::Font f (getTextTypeface());
        f.setHeight (16.0f);
        return f;
    }();
    return font;
}
