/*
 * Lays out a panel with nothing but its title and leaves its top-right corner square.
 */
#include "panels/DefaultAppearancePanel.h"

DefaultAppearancePanel::DefaultAppearancePanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : SettingsPanel ("", sideInfo, canvas)
{
    setRoundedCorner (topLeft | bottomLeft | bottomRight);
}

void DefaultAppearancePanel::resized()
{
    layOutTitleOnly();
}
