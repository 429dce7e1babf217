/*
 * Lets the user pick a colour by hue ring, saturation/brightness triangle or typed hex value. The
 * picker owns the colour and its three components; the view holds references to those components
 * and the preview asks for the colour. A drag goes from the view to setHue or setSV, a typed value
 * writes the colour directly, and both end in refreshAndNotify, which refreshes the children and
 * posts a change message. The outer component receives that message and passes the colour on to
 * its listeners. Colour and components must agree before refreshAndNotify runs.
 */
#include "ColourSelectorTriangle.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float sqrt3 = 1.7320508f;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

/** Clamps to 0..1; a value that is not a number (a point on the triangle's
    degenerate edge) counts as 0. */
float unit (float value)
{
    return std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, value);
}

juce::Point<int> truncatedPoint (float x, float y)
{
    return { static_cast<int> (x), static_cast<int> (y) };
}
} // namespace

//==============================================================================
ColourSpaceMarker::ColourSpaceMarker()
{
    setSize (size, size);
    setInterceptsMouseClicks (false, false);
}

void ColourSpaceMarker::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour::greyLevel (0.1f));
    g.drawEllipse (1.0f, 1.0f, static_cast<float> (getWidth() - 2), static_cast<float> (getHeight() - 2), 1.0f);
    g.setColour (juce::Colour::greyLevel (0.9f));
    g.drawEllipse (2.0f, 2.0f, static_cast<float> (getWidth() - 4), static_cast<float> (getHeight() - 4), 1.0f);
}

//==============================================================================
ColourSpaceView::ColourSpaceView (ColourSelectorTriangle& ownerToUse, float& hue, float& saturation, float& brightness)
    : owner (ownerToUse)
    , h (hue)
    , s (saturation)
    , v (brightness)
{
    addAndMakeVisible (hueMarker);
    addAndMakeVisible (svMarker);
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
}

juce::Point<int> ColourSpaceView::integerCentre() const
{
    // The pictures' pixels, the markers and the mouse handling all measure from this whole-pixel
    // centre, so a click and the marker it moves agree. A centre at 100.5 is taken as 100.
    const auto centre = wheelArea.getCentre();
    return truncatedPoint (centre.x, centre.y);
}

// atan2 counts from the right and, with y growing downwards, runs clockwise, so a quarter turn is
// added to start at the top. Negative sums get a full turn. A point to the right gives 0.25; one
// at 45 degrees up and left gives -pi/4, then 7pi/4, so 0.875.
float ColourSpaceView::hueAt (float dx, float dy)
{
    auto angle = std::atan2 (dy, dx) + juce::MathConstants<float>::halfPi;
    if (angle < 0.0f)
        angle += twoPi;
    return angle / twoPi;
}

// Inverts GetTrianglePosition: with offsets in units of the radius, d is three times the
// brightness and 1 - 2w is three times saturation times brightness. The centre gives d = 2, so
// saturation 0.5 and brightness 0.667. At the lower-left corner both terms are 0 and the quotient
// is not a number, so the results have to go through unit before use.
std::pair<float, float> ColourSpaceView::saturationBrightnessAt (float dx, float dy, float radius)
{
    const auto u = dx / radius;
    const auto w = dy / radius;
    const auto d = u * sqrt3 - w + 2.0f;
    return { (1.0f - 2.0f * w) / d, d / 3.0f };
}

juce::Point<int> ColourSpaceView::GetWheelPosition (float angle, juce::Point<int> centre, float inner, float outer)
{
    const auto middle = (inner + outer) / 2.0f;
    return truncatedPoint (static_cast<float> (centre.x) + std::sin (angle) * middle,
                           static_cast<float> (centre.y) - std::cos (angle) * middle);
}

// Saturation 1 and brightness 1 give a horizontal offset of 0 and a vertical one of -radius, the
// apex. Brightness 0 cancels the saturation, so every black shares the lower-left corner.
juce::Point<int> ColourSpaceView::GetTrianglePosition (float saturation, float brightness, juce::Point<int> centre, float radius)
{
    return truncatedPoint (static_cast<float> (centre.x) + (2.0f * brightness - saturation * brightness - 1.0f) * radius * sqrt3 / 2.0f,
                           static_cast<float> (centre.y) + (1.0f - 3.0f * saturation * brightness) * radius / 2.0f);
}

void ColourSpaceView::updateMarker()
{
    const auto centre = integerCentre();
    const auto half = ColourSpaceMarker::size / 2;
    hueMarker.setTopLeftPosition (GetWheelPosition (twoPi * h, centre, innerRadius, outerRadius) - juce::Point<int> (half, half));
    svMarker.setTopLeftPosition (GetTrianglePosition (s, v, centre, innerRadius) - juce::Point<int> (half, half));
}

void ColourSpaceView::updateIfNeeded()
{
    // The pictures are only dropped here and built again in paint, so several hue changes before a
    // repaint cost one rebuild.
    if (picturesHue != h)
    {
        picturesHue = h;
        ringImage = {};
        triangleImage = {};
        repaint();
    }
    updateMarker();
}

void ColourSpaceView::resized()
{
    const auto side = static_cast<float> (std::min (getWidth(), getHeight()));
    wheelArea = juce::Rectangle<float> (side, side).withCentre (getLocalBounds().toFloat().getCentre());
    innerArea = wheelArea.reduced (ringWidth);
    innerRadius = std::max (side - 2.0f * ringWidth, 0.0f) / 2.0f;
    outerRadius = side / 2.0f;
    ringImage = {};
    triangleImage = {};
    updateMarker();
}

void ColourSpaceView::makePictures()
{
    // At least one pixel each way, so the images are valid even for an empty view and hasPictures
    // turns true.
    const auto width = std::max (getWidth(), 1);
    const auto height = std::max (getHeight(), 1);
    ringImage = juce::Image (juce::Image::RGB, width, height, false);
    triangleImage = juce::Image (juce::Image::RGB, width, height, false);
    const auto centre = integerCentre();

    juce::Image::BitmapData ring (ringImage, juce::Image::BitmapData::writeOnly);
    juce::Image::BitmapData tri (triangleImage, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto dy = static_cast<float> (y - centre.y);
        for (int x = 0; x < width; ++x)
        {
            const auto dx = static_cast<float> (x - centre.x);
            ring.setPixelColour (x, y, juce::Colour (hueAt (dx, dy), 1.0f, 1.0f, 1.0f));
            const auto [sat, bright] = saturationBrightnessAt (dx, dy, innerRadius);
            tri.setPixelColour (x, y, juce::Colour (h, unit (sat), unit (bright), 1.0f));
        }
    }
}

void ColourSpaceView::paint (juce::Graphics& g)
{
    if (! hasPictures())
        makePictures();

    const auto side = wheelArea.getWidth();
    // drawEllipse centres its stroke on the outline, so the ellipse is inset from the wheel by
    // about half the ring width. A side of 200 puts the middle of the stroke at radius 93.
    const auto ringBounds = juce::Rectangle<float> (std::max (side - 2.0f * 7.0f, 0.0f), std::max (side - 2.0f * 7.0f, 0.0f))
                                .withCentre (wheelArea.getCentre());
    g.setFillType (juce::FillType (ringImage, juce::AffineTransform()));
    g.drawEllipse (ringBounds, ringWidth);

    const auto centre = wheelArea.getCentre();
    const auto r = innerRadius;
    juce::Path outline;
    outline.addTriangle (centre.x, centre.y - r,
                          centre.x - r * sqrt3 / 2.0f, centre.y + r / 2.0f,
                          centre.x + r * sqrt3 / 2.0f, centre.y + r / 2.0f);
    g.setFillType (juce::FillType (triangleImage, juce::AffineTransform()));
    g.fillPath (outline);
}

void ColourSpaceView::mouseDown (const juce::MouseEvent& e)
{
    // The distance is cut to whole pixels first: with an inner radius of 85, 85.9 still counts as
    // the triangle and 86 as the ring. Everything farther out, the corners of the view included,
    // picks a hue.
    const auto distance = static_cast<int> (e.position.getDistanceFrom (integerCentre().toFloat()));
    // The mode stays fixed during the drag, so a pointer that crosses between ring and triangle
    // keeps changing what it started on.
    dragMode = static_cast<float> (distance) > innerRadius ? hueRing : triangle;
    mouseDrag (e);
}

void ColourSpaceView::mouseDrag (const juce::MouseEvent& e)
{
    const auto offset = e.position - integerCentre().toFloat();
    if (dragMode == hueRing)
    {
        owner.setHue (hueAt (offset.x, offset.y));
    }
    else if (dragMode == triangle)
    {
        const auto [sat, bright] = saturationBrightnessAt (offset.x, offset.y, innerRadius);
        owner.setSV (sat, bright);
    }
}

void ColourSpaceView::mouseUp (const juce::MouseEvent&)
{
    dragMode = none;
}

//==============================================================================
const juce::String ColourPreviewComp::allowedCharacters { "1234567890ABCDEFabcdef" };

ColourPreviewComp::ColourPreviewComp (ColourSelectorTriangle& ownerToUse, bool editable)
    : owner (ownerToUse)
{
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setFont (labelFont);
    addAndMakeVisible (valueLabel);

    hexLabel.setText ("Hex", juce::dontSendNotification);
    hexLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (hexLabel);

    if (editable)
    {
        valueLabel.setEditable (true, false, false);
        valueLabel.onEditorShow = [this] {
            if (auto* editor = valueLabel.getCurrentTextEditor())
                editor->setInputRestrictions (maxCharacters, allowedCharacters);
        };
        valueLabel.onEditorHide = [this] { updateColourIfNecessary (valueLabel.getText()); };
    }
}

void ColourPreviewComp::updateIfNeeded()
{
    const auto colour = owner.getCurrentColour();
    if (colour == shownColour)
        return;

    shownColour = colour;
    valueLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    valueLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    valueLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    valueLabel.setText (colour.toDisplayString (false), juce::dontSendNotification);
    valueLabel.setBorderSize (juce::BorderSize<int> (0));
    textWidth = labelFont.getStringWidth (valueLabel.getText());
    repaint();
}

void ColourPreviewComp::updateColourIfNecessary (const juce::String& text)
{
    // The typed digits carry no alpha, so it is set before comparing. Short input fills from the
    // right: F0 reads as 0x0000F0, a blue of 240.
    const auto typed = juce::Colour (static_cast<juce::uint32> (text.getHexValue32())).withAlpha (static_cast<juce::uint8> (0xff));
    if (typed == shownColour || typed == owner.getCurrentColour())
        return;

    owner.colour = typed;
    // Must precede the refresh, because the view places its markers from hue, saturation and
    // brightness, not from the colour.
    owner.updateHSV();
    owner.refreshAndNotify (juce::sendNotificationAsync);
}

void ColourPreviewComp::paint (juce::Graphics& g)
{
    auto area = getLocalBounds().reduced (5);
    const auto sample = area.removeFromRight (std::min (40, area.getWidth()));
    g.setColour (shownColour);
    g.fillRoundedRectangle (sample.toFloat(), 10.0f);
}

void ColourPreviewComp::resized()
{
    auto area = getLocalBounds().reduced (5);
    hexLabel.setBounds (area.removeFromLeft (std::min (90, area.getWidth())));
    valueLabel.setBounds (getLocalBounds().withSizeKeepingCentre (textWidth + 10, juce::roundToInt (labelFont.getHeight()) + 10));
}

//==============================================================================
ColourSelectorTriangle::ColourSelectorTriangle (int flagsToUse, int edgeGapToUse)
    : flags (flagsToUse)
    , edgeGap (edgeGapToUse)
{
    updateHSV();

    if ((flags & showPreview) != 0)
    {
        preview = std::make_unique<ColourPreviewComp> (*this, (flags & editablePreview) != 0);
        addAndMakeVisible (*preview);
    }

    view = std::make_unique<ColourSpaceView> (*this, h, s, v);
    addAndMakeVisible (*view);

    update (juce::dontSendNotification);
}

ColourSelectorTriangle::~ColourSelectorTriangle()
{
    // Delivers a change still waiting for the message loop while the view and preview exist;
    // destroying the broadcaster would cancel it.
    dispatchPendingMessages();
    view.reset();
    preview.reset();
}

void ColourSelectorTriangle::updateHSV()
{
    // A grey has no hue and yields 0 here, which sends the hue marker back to the top.
    colour.getHSB (h, s, v);
}

void ColourSelectorTriangle::refreshAndNotify (juce::NotificationType notification)
{
    view->updateIfNeeded();
    if (preview != nullptr)
        preview->updateIfNeeded();

    if (notification != juce::dontSendNotification)
    {
        sendChangeMessage();
        if (notification == juce::sendNotificationSync)
            dispatchPendingMessages();
    }
}

void ColourSelectorTriangle::update (juce::NotificationType notification)
{
    refreshAndNotify (notification);
}

void ColourSelectorTriangle::setCurrentColour (juce::Colour newColour, juce::NotificationType notification)
{
    if (newColour == colour)
        return;

    colour = newColour;
    updateHSV();
    refreshAndNotify (notification);
}

// Sets the component and derives the colour from it, not the reverse: reading the hue back from a
// grey or black would lose it. setSV works the same way, so a drag through black keeps the hue.
// Since hues are compared, a new hue on a grey is broadcast although the colour stays the same.
void ColourSelectorTriangle::setHue (float newHue)
{
    newHue = unit (newHue);
    if (newHue == h)
        return;

    h = newHue;
    colour = juce::Colour (h, s, v, colour.getFloatAlpha());
    refreshAndNotify (juce::sendNotificationAsync);
}

void ColourSelectorTriangle::setSV (float newSaturation, float newBrightness)
{
    newSaturation = unit (newSaturation);
    newBrightness = unit (newBrightness);
    if (newSaturation == s && newBrightness == v)
        return;

    s = newSaturation;
    v = newBrightness;
    colour = juce::Colour (h, s, v, colour.getFloatAlpha());
    refreshAndNotify (juce::sendNotificationAsync);
}

void ColourSelectorTriangle::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    // Height 300 with a gap of 4 gives min(60, 38) = 38, which leaves the strip 30 high between
    // its gaps. At height 100 the fifth wins with 20 and the strip is 12 high.
    const auto top = (flags & showPreview) != 0
                         ? std::min (juce::roundToInt (0.2f * static_cast<float> (height)), 2 * edgeGap + 30)
                         : edgeGap;

    if (preview != nullptr)
        preview->setBounds (edgeGap, edgeGap, width - 2 * edgeGap, top - 2 * edgeGap);
    view->setBounds (edgeGap, top, width - edgeGap - 4, height - edgeGap - top);
}

//==============================================================================
ColorSelectorVek::ColorSelectorVek()
{
    picker.setName ("Color Selector");
    // Nobody listens yet, so this start colour is told to no one.
    picker.setCurrentColour (juce::Colour (startColour), juce::sendNotification);
    picker.addChangeListener (this);
    addAndMakeVisible (picker);
}

ColorSelectorVek::~ColorSelectorVek()
{
    // The picker's destructor delivers pending changes and runs after the listener list is
    // destroyed, so this object must stop listening first.
    picker.removeChangeListener (this);
}

void ColorSelectorVek::setColor (const juce::Colour& colour, bool notify)
{
    picker.setCurrentColour (colour, notify ? juce::sendNotificationAsync : juce::dontSendNotification);
}

void ColorSelectorVek::removeListener (ColorSelectorVekListener* listener)
{
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

// The colour is read at delivery, so several changes within one loop turn reach the listeners as
// one call with the latest colour.
void ColorSelectorVek::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &picker)
        return;

    // Indexed, so a listener that removes itself while being told ends the
    // round safely.
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->colorChanged (picker.getCurrentColour());
}

void ColorSelectorVek::endGesture()
{
    picker.getView().endDrag();

    // The listeners are told of a change one loop turn late; what was picked
    // before the end is delivered now, to nobody.
    picker.removeChangeListener (this);
    // Has to happen while this object is not listening: a message left pending would arrive once
    // listening resumes. The picker itself keeps the picked colour; only the call to the listeners
    // is dropped.
    picker.dispatchPendingMessages();
    picker.addChangeListener (this);
}

void ColorSelectorVek::resized()
{
    picker.setBounds (getLocalBounds());
}
