/*
 * Shows a row of colour swatches with a trash button and connects them to a colour selector. Each
 * swatch button points into the Swatches storage handed to SwatchManager, so painting, storing and
 * clearing work on that storage directly and it has to outlive the buttons. Beside the colour, a
 * button keeps a colorized flag that decides whether a click stores the selector's colour or
 * recalls the swatch's own. Code that changes the storage from outside calls repaintAll to bring
 * flags and icons back in line.
 */
#include "SwatchManager.h"

#include "ColourSelectorTriangle.h"

#include <BinaryData.h>
#include <algorithm>
#include <app/AppearanceHelper.h>

namespace
{
// Marks an unfilled slot. repaintAll compares by value, so a slot holding exactly this colour
// counts as empty whatever put it there.
const juce::Colour emptySwatch { ColoursVek::transparentWhite };
} // namespace

//==============================================================================
const juce::String SwatchButtonBase::elementType { "SwatchButton" };

SwatchButtonBase::SwatchButtonBase (const juce::String& name, juce::Colour* slotToUse)
    : juce::DrawableButton (name, juce::DrawableButton::ImageStretched)
    , slot (slotToUse)
{
}

void SwatchButtonBase::resetSwatch()
{
    *slot = emptySwatch;
    repaint();
    showEmptyImage (true);
    colorized = false;
}

// Stores and repaints, no more; the colorized flag and the icon are the caller's to set, as
// swatchOnClick does.
void SwatchButtonBase::setColour (juce::Colour colour)
{
    *slot = colour;
    repaint();
}

void SwatchButtonBase::showEmptyImage (bool empty)
{
    if (empty)
        setImages (makePicture (BinaryData::add_swatch_svg, BinaryData::add_swatch_svgSize).get());
    else
        setImages (makePicture (BinaryData::empty_svg, BinaryData::empty_svgSize).get());
}

bool SwatchButtonBase::isPointerOver() const
{
    return releasingOver || isMouseOver (true);
}

void SwatchButtonBase::paintButton (juce::Graphics& g, bool, bool)
{
    // The half-pixel shift puts the one-pixel outline on whole pixels: an 18 by 18 button gives a
    // shape from 0.5 to 17.5, whose stroke covers 0 to 18. The size is held at zero or above for
    // tiny bounds.
    auto area = getLocalBounds().toFloat().translated (0.5f, 0.5f);
    area.setSize (std::max (area.getWidth() - 1.0f, 0.0f), std::max (area.getHeight() - 1.0f, 0.0f));
    if (pressed)
        area = area.reduced (area.getWidth() * 0.04f, area.getHeight() * 0.04f);

    juce::Path shape;
    shape.addRoundedRectangle (area, 4.0f);
    shape.applyTransform (shape.getTransformToScaleToFit (area, true));
    g.setColour (*slot);
    g.fillPath (shape);
    g.setColour (juce::Colours::lightgrey);
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

void SwatchButtonBase::mouseDown (const juce::MouseEvent& e)
{
    pressed = true;
    juce::DrawableButton::mouseDown (e);
}

void SwatchButtonBase::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    // The click this release produces may come at the end of a drag, which
    // keeps the button down wherever the pointer went; the click protocol
    // asks where the release happened.
    releasingOver = getLocalBounds().toFloat().contains (e.position);
    // The click handler runs inside this call, so releasingOver has to be set before it and
    // cleared after it.
    juce::DrawableButton::mouseUp (e);
    releasingOver = false;
}

// Drag events keep arriving while the pointer moves, so a drag starts just when none is active.
// The elementType text is what TrashComponent::itemDropped checks to recognise a swatch.
void SwatchButtonBase::mouseDrag (const juce::MouseEvent&)
{
    // Replaces the button's own drag handling, so the button stays down for
    // the whole drag.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        if (! container->isDragAndDropActive())
            container->startDragging (elementType, this, juce::ScaledImage(), false);
}

//==============================================================================
TrashComponent::TrashComponent (SwatchManager& ownerToUse)
    : juce::DrawableButton ("trashButton", juce::DrawableButton::ImageStretched)
    , owner (ownerToUse)
{
    highlight (false);
}

void TrashComponent::highlight (bool on)
{
    highlighted = on;
    if (on)
        setImages (makePicture (BinaryData::trashcan_active_svg, BinaryData::trashcan_active_svgSize).get());
    else
        setImages (makePicture (BinaryData::trashcan_svg, BinaryData::trashcan_svgSize).get());
    repaint();
}

void TrashComponent::mouseEnter (const juce::MouseEvent& e)
{
    highlight (true);
    juce::DrawableButton::mouseEnter (e);
}

void TrashComponent::mouseExit (const juce::MouseEvent& e)
{
    highlight (false);
    juce::DrawableButton::mouseExit (e);
}

void TrashComponent::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown())
        owner.resetAll();
    juce::DrawableButton::mouseUp (e);
}

void TrashComponent::itemDragEnter (const SourceDetails&)
{
    highlight (true);
}

void TrashComponent::itemDragExit (const SourceDetails&)
{
    highlight (false);
}

// The source component is held weakly and may be gone by now; the cast then gives null and nothing
// is cleared. The highlight set by itemDragEnter is taken off here too, so it ends with the drop.
void TrashComponent::itemDropped (const SourceDetails& details)
{
    if (details.description == SwatchButtonBase::elementType)
        if (auto* swatch = dynamic_cast<SwatchButtonBase*> (details.sourceComponent.get()))
            swatch->resetSwatch();
    highlight (false);
}

//==============================================================================
SwatchManager::SwatchManager (Swatches* swatchesToUse)
    : trash (*this)
{
    initializeButtons (swatchesToUse);
    for (auto* button : buttons)
        button->onClick = [this, button] { swatchOnClick (button); };
    addButtons();
}

SwatchManager::~SwatchManager() = default;

// Overwrites the slots with emptySwatch, so saved colours have to be put into the storage after
// construction and followed by repaintAll. The pointer must not be null, and the storage needs at
// least numSwatches entries.
void SwatchManager::initializeButtons (Swatches* swatchesToUse)
{
    swatches = swatchesToUse;
    for (int i = 0; i < numSwatches; ++i)
    {
        auto* button = buttons.add (new SwatchButtonBase (juce::String (i), &(*swatches)[static_cast<size_t> (i)]));
        button->showEmptyImage (true);
        *button->getColour() = emptySwatch;
        button->repaint();
    }
    trash.setImages (makePicture (BinaryData::trashcan_svg, BinaryData::trashcan_svgSize).get());
}

void SwatchManager::addButtons()
{
    for (auto* button : buttons)
        addAndMakeVisible (button);
    addAndMakeVisible (trash);
}

void SwatchManager::swatchOnClick (SwatchButtonBase* button)
{
    if (button->getColorized())
    {
        // A drag that began on this swatch also ends in a click, so the colour is recalled just
        // when the release was over the button; dropping it on the trash leaves the selector
        // alone.
        if (button->isPointerOver() && colorSelector != nullptr)
            colorSelector->setColor (*button->getColour(), true);
        return;
    }

    button->setColorized (true);
    button->showEmptyImage (false);
    if (colorSelector != nullptr)
        button->setColour (colorSelector->getColor());
}

void SwatchManager::repaintAll()
{
    for (auto* button : buttons)
    {
        // The slot decides here and the flag follows: a filled slot makes the next click recall
        // its colour, an empty one makes it store.
        if (*button->getColour() == emptySwatch)
        {
            button->resetSwatch();
        }
        else
        {
            button->setColorized (true);
            button->showEmptyImage (false);
        }
        button->repaint();
    }
}

void SwatchManager::resetAll()
{
    for (auto* button : buttons)
        button->resetSwatch();
}

void SwatchManager::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (ColoursVek::sidePanelBackground));
}

void SwatchManager::resized()
{
    // Buttons are 18 wide and start 25 apart, leaving gaps of 7. Index 7 covers 180 to 198, so the
    // trash at 205 keeps the same spacing; index 8 would land exactly on the trash.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (5 + 25 * i, 7, 18, 18);
    trash.setBounds (205, 7, 18, 18);
}
