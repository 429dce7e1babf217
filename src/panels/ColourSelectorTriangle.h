#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

class ColourSelectorTriangle;

/** One of the two round markers of the colour-space view. It never takes
    mouse clicks, so a press on a marker reaches the view below. */
class ColourSpaceMarker final : public juce::Component
{
public:
    static constexpr int size = 15;

    ColourSpaceMarker();
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourSpaceMarker)
};

/** The hue ring around the saturation/brightness triangle, with its two
    markers and the mouse handling.

    The ring and triangle pictures are computed once per hue and size and kept
    until the hue changes or the view is resized: moving within the triangle
    only moves a marker. */
class ColourSpaceView final : public juce::Component
{
public:
    static constexpr float ringWidth = 15.0f;

    enum DragMode
    {
        none = 0,
        hueRing = 1,
        triangle = 2
    };

    ColourSpaceView (ColourSelectorTriangle& owner, float& hue, float& saturation, float& brightness);

    /** Follows the picker after a colour change: drops the pictures when the
        hue moved, and always places both markers. */
    void updateIfNeeded();
    /** Places both markers from the picker's hue, saturation and brightness. */
    void updateMarker();

    /** Centre of the hue marker: the middle of the ring at the angle (radians,
        0 at the top, growing clockwise), from the given centre. */
    static juce::Point<int> GetWheelPosition (float angle, juce::Point<int> centre, float innerRadius, float outerRadius);
    /** Centre of the saturation/brightness marker inside a triangle of
        circumradius `radius`: brightness 0 at the lower-left corner,
        saturation 0 at full brightness at the lower-right one, full
        saturation and brightness at the apex. */
    static juce::Point<int> GetTrianglePosition (float saturation, float brightness, juce::Point<int> centre, float radius);

    /** Hue (0..1) of the point dx, dy from the centre: 0 straight up, then clockwise. */
    static float hueAt (float dx, float dy);
    /** Saturation and brightness (not clamped) of the point dx, dy from the
        centre of a triangle of circumradius `radius`. */
    static std::pair<float, float> saturationBrightnessAt (float dx, float dy, float radius);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** Ends the drag in progress, if any: the rest of it, up to the release,
        moves nothing. */
    void endDrag() noexcept { dragMode = none; }

    juce::Rectangle<float> getWheelArea() const noexcept { return wheelArea; }
    float getInnerRadius() const noexcept { return innerRadius; }
    DragMode getDragMode() const noexcept { return dragMode; }
    bool hasPictures() const noexcept { return ringImage.isValid() && triangleImage.isValid(); }
    ColourSpaceMarker& getHueMarker() noexcept { return hueMarker; }
    ColourSpaceMarker& getSaturationBrightnessMarker() noexcept { return svMarker; }

private:
    juce::Point<int> integerCentre() const;
    void makePictures();

    ColourSelectorTriangle& owner;
    float& h;
    float& s;
    float& v;

    juce::Rectangle<float> wheelArea, innerArea;
    float innerRadius = 0.0f, outerRadius = 0.0f;
    ColourSpaceMarker hueMarker, svMarker;
    DragMode dragMode = none;
    float picturesHue = 0.0f;
    juce::Image ringImage, triangleImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourSpaceView)
};

/** The strip above the ring: a "Hex" caption, the colour's RRGGBB value
    (which the user may type when the strip is editable) and a sample. */
class ColourPreviewComp final : public juce::Component
{
public:
    ColourPreviewComp (ColourSelectorTriangle& owner, bool editable);

    /** Shows the picker's colour when it differs from the one on show. */
    void updateIfNeeded();
    /** Takes a typed hexadecimal value as the picker's colour (opaque); an
        empty text is black. A value equal to the one on show changes nothing. */
    void updateColourIfNecessary (const juce::String& text);

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Label& getValueLabel() noexcept { return valueLabel; }

    static const juce::String allowedCharacters;
    static constexpr int maxCharacters = 6;

private:
    ColourSelectorTriangle& owner;
    juce::Font labelFont { 14.0f, juce::Font::plain };
    juce::Label valueLabel, hexLabel;
    juce::Colour shownColour { 0x00000000 };
    int textWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourPreviewComp)
};

/** The HSV picker proper: a colour with its hue, saturation and brightness,
    the ring-and-triangle view and, optionally, the preview strip. Every change
    of the colour is broadcast as a change message, delivered through the
    message loop and coalesced. */
class ColourSelectorTriangle final : public juce::Component
    , public juce::ChangeBroadcaster
{
public:
    enum Flags
    {
        showPreview = 2,
        editablePreview = 4
    };

    ColourSelectorTriangle (int flags, int edgeGap);
    ~ColourSelectorTriangle() override;

    juce::Colour getCurrentColour() const noexcept { return colour; }
    /** Does nothing for the colour already held. */
    void setCurrentColour (juce::Colour newColour, juce::NotificationType notification);

    void setHue (float newHue);
    void setSV (float newSaturation, float newBrightness);

    float getHue() const noexcept { return h; }
    float getSaturation() const noexcept { return s; }
    float getBrightness() const noexcept { return v; }

    void updateHSV();
    void update (juce::NotificationType notification);

    void resized() override;

    ColourSpaceView& getView() noexcept { return *view; }
    /** Null without the preview flag. */
    ColourPreviewComp* getPreview() noexcept { return preview.get(); }

private:
    friend class ColourPreviewComp;

    /** Takes a colour whose hue, saturation and brightness are already set,
        refreshes the view and the preview and broadcasts. */
    void refreshAndNotify (juce::NotificationType notification);

    juce::Colour colour { juce::Colours::white };
    float h = 0.0f, s = 0.0f, v = 1.0f;
    int flags;
    int edgeGap;
    std::unique_ptr<ColourPreviewComp> preview;
    std::unique_ptr<ColourSpaceView> view;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourSelectorTriangle)
};

/** Told of every colour the user picks, or a swatch loads, in the picker. */
class ColorSelectorVekListener
{
public:
    virtual ~ColorSelectorVekListener() = default;
    virtual void colorChanged (const juce::Colour& colour) = 0;
};

/** The colour picker embedded by the appearance pages: the triangle picker
    with an editable preview, and a list of listeners that hear, one
    message-loop turn later, of each change of its colour. */
class ColorSelectorVek final : public juce::Component
    , public juce::ChangeListener
{
public:
    ColorSelectorVek();
    ~ColorSelectorVek() override;

    /** With notify the listeners hear of the new colour asynchronously. */
    void setColor (const juce::Colour& colour, bool notify);
    juce::Colour getColor() const { return picker.getCurrentColour(); }

    /** The same listener may be added more than once; it is then told as often. */
    void addListener (ColorSelectorVekListener* listener) { listeners.push_back (listener); }
    /** Removes every occurrence of the listener. */
    void removeListener (ColorSelectorVekListener* listener);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override;

    /** Ends a drag the user holds in the picker, and drops a colour it picked
        that the listeners have not heard of yet: neither reaches them. */
    void endGesture();

    ColourSelectorTriangle& getColourSelectorTriangle() noexcept { return picker; }

    static constexpr juce::uint32 startColour = 0xff008000;

private:
    ColourSelectorTriangle picker { ColourSelectorTriangle::showPreview | ColourSelectorTriangle::editablePreview, 4 };
    std::vector<ColorSelectorVekListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorSelectorVek)
};
