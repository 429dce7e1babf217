/*
 * Keeps one lazily created set of typefaces and fonts behind the FontVek getters, next to small
 * stateless helpers for side panes and embedded pictures. The first getter call builds both faces
 * from the embedded font data; later calls hand out copies from the same object.
 */
#include "app/AppearanceHelper.h"

#include <BinaryData.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
/** Holds the two shared faces and fonts. Released when JUCE shuts down, so
    the typefaces' glyph caches never outlive the framework. */
class SharedFonts final : private juce::DeletedAtShutdown
{
public:
    SharedFonts()
        : titleFace (juce::Typeface::createSystemTypefaceFor (BinaryData::MontserratSemiBold_ttf,
                                                                (size_t) BinaryData::MontserratSemiBold_ttfSize)),
          textFace (juce::Typeface::createSystemTypefaceFor (BinaryData::MontserratRegular_ttf,
                                                               (size_t) BinaryData::MontserratRegular_ttfSize)),
          titleFont (titleFace),
          textFont (textFace)
    {
        titleFont.setHeight (13.0f);
        titleFont.setExtraKerningFactor (0.15f);
        textFont.setHeight (16.0f);
    }

    // JUCE deletes this object at shutdown, so the singleton pointer is cleared here and does not
    // dangle.
    ~SharedFonts() override { clearSingletonInstance(); }

    // The faces must stay declared before the fonts: members initialise in declaration order, and
    // each font is built from its face.
    juce::Typeface::Ptr titleFace, textFace;
    juce::Font titleFont, textFont;

    // This variant creates the instance without a lock, so the first use must not race between
    // threads.
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (SharedFonts)
};

JUCE_IMPLEMENT_SINGLETON (SharedFonts)
} // namespace

juce::Typeface::Ptr FontVek::getTitleTypeface() { return SharedFonts::getInstance()->titleFace; }
juce::Typeface::Ptr FontVek::getTextTypeface() { return SharedFonts::getInstance()->textFace; }
juce::Font FontVek::getTitleFont() { return SharedFonts::getInstance()->titleFont; }
juce::Font FontVek::getTextFont() { return SharedFonts::getInstance()->textFont; }

SidePaneAreas splitSidePane (juce::Rectangle<int> bounds)
{
    SidePaneAreas areas;
    // Each cut shrinks bounds, so the order sets the stacking. A height of 35 gives a title of 30,
    // a divider of 5 and empty content.
    areas.title = bounds.removeFromTop (juce::jmin (bounds.getHeight(), 30));
    areas.seperator = bounds.removeFromTop (juce::jmin (bounds.getHeight(), 10));
    areas.content = bounds;
    return areas;
}

void paintSidePane (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    constexpr float cornerRadius = 7.0f;
    g.setColour (juce::Colour (ColoursVek::sidePanelBackground));
    g.fillRoundedRectangle (bounds.toFloat(), cornerRadius);
}

std::unique_ptr<juce::Drawable> makePicture (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};
    return juce::Drawable::createFromImageData (data, static_cast<size_t> (size));
}
