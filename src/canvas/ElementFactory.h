#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

class BaseElement;
class PadLayout;

/** The component of an element tree: a grid element or a keyboard of a known
    kind gets the component of that kind; anything else gets none (nullptr). */
std::unique_ptr<BaseElement> createElementComponent (PadLayout* canvas, juce::ValueTree element, juce::UndoManager* undo);
