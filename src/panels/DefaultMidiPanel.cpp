/*
 * Builds a rounded panel and hands its whole layout to the title-only helper.
 */
#include "panels/DefaultMidiPanel.h"

DefaultMidiPanel::DefaultMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : SettingsPanel ("", sideInfo, canvas)
{
    setRoundedCorner (topRight | bottomLeft | bottomRight);
}

void DefaultMidiPanel::resized()
{
    layOutTitleOnly();
}
