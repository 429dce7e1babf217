#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

namespace juce
{
class Drawable;
}

/** The two shared faces of the user interface, built from the embedded
    Montserrat files on first use and kept until JUCE shuts down. Both
    functions return a copy, so callers may resize it freely. */
struct FontVek
{
    /** Montserrat SemiBold, height 13, extra kerning 0.15. */
    static juce::Font getTitleFont();
    /** Montserrat Regular, height 16. */
    static juce::Font getTextFont();

    static juce::Typeface::Ptr getTitleTypeface();
    static juce::Typeface::Ptr getTextTypeface();
};

/** An embedded picture (SVG, or PNG and the other image formats JUCE reads)
    as a drawable; null when there is no data or it does not parse. */
std::unique_ptr<juce::Drawable> makePicture (const char* data, int size);

/** The areas of a side pane ("LEARN", "COMPOSE"), from top to bottom. */
struct SidePaneAreas
{
    juce::Rectangle<int> title, seperator, content;
};

/** Splits a side pane into its title (top 30), divider (next 10) and the
    rest, each clamped to what remains. */
SidePaneAreas splitSidePane (juce::Rectangle<int> bounds);

/** Fills the bounds as a side pane's rounded background. */
void paintSidePane (juce::Graphics& g, juce::Rectangle<int> bounds);

/** Named ARGB colours of the user interface. */
namespace ColoursVek
{
constexpr std::uint32_t globalBackground = 0xff242428;
constexpr std::uint32_t padBackground = 0xff242428;
constexpr std::uint32_t seperatorPanel = 0xff242428;
constexpr std::uint32_t fiftyPcTransparentGlobalBackground = 0xc0242428;
constexpr std::uint32_t sidePanelBackground = 0xff323238;
constexpr std::uint32_t topBarBackground = 0xff323238;
constexpr std::uint32_t buttonBackground = 0xff323238;
constexpr std::uint32_t titleGradientStart = 0xff9500ff;
constexpr std::uint32_t titleGradientEnd = 0xffff21a6;
constexpr std::uint32_t buttonFontColorPink = 0xffff21a6;
constexpr std::uint32_t titlePanel = 0xffc1c1c8;
constexpr std::uint32_t textPanel = 0xffc4c4c4;
constexpr std::uint32_t updateItemsColour = 0xffc4c4c4;
constexpr std::uint32_t transparentWhite = 0x00ffffff;
} // namespace ColoursVek

namespace NumericConsts
{
constexpr std::int32_t roundedCorner = 10;
} // namespace NumericConsts
