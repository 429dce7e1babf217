#pragma once

#include "panels/KeyboardMidiPanel.h"

/** The MIDI page of the piano-style keyboard ("Keyboard"): the shared
    keyboard rows, with the octave as its only note setting. Turning MPE on or
    off also switches its "Y rel" controller gesture off. */
class ChromaKeyboardMidiPanel final : public KeyboardMidiPanel
{
public:
    ChromaKeyboardMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void resized() override;

    ListSelectorItem& getLineOffsetRow() noexcept { return lineOffsetRow; }

private:
    /** Bound and kept in step with the tree, but never laid out. */
    ListSelectorItem lineOffsetRow { "", nullptr, ItemComponent::Type::main };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChromaKeyboardMidiPanel)
};
