/*
 * Builds the option lists as pairs of caption and number. Configurations hold pointers to these
 * functions, so a list is made when its provider is called. The number identifies the choice, not
 * its position, so entries may be reordered or reworded freely but not renumbered. The animation
 * shape lists are attached to no configuration; the "shape" rows leave that choice to the panel.
 */
#include "PropertyUIRegistry.h"
#include "SettingsPanelHelpers.h"

#include <model/scale.h>
#include <tree/midi_channel_helpers.h>

namespace
{
/** The name under which a built-in scale is offered. */
const char* factoryScaleName (data_structure::v1::Scale::Name name)
{
    using Name = data_structure::v1::Scale::Name;

    switch (name)
    {
        case Name::CHROMATIC:
            return "CHROMATIC";
        case Name::MAJOR:
            return "MAJOR";
        case Name::MINOR:
            return "MINOR";
        case Name::MELMINOR:
            return "MELMINOR";
        case Name::HARMINOR:
            return "HARMINOR";
        case Name::ARABIC:
            return "ARABIC";
        case Name::DORIAN:
            return "DORIAN";
        case Name::PHRYGIAN:
            return "PHRYGIAN";
        case Name::GYPSY:
            return "GYPSY";
        case Name::MIXOLIDIA:
            return "MIXOLIDIA";
        case Name::ROMANIAN:
            return "ROMANIAN";
        case Name::GYPSMINOR:
            return "GYPSMINOR";
        case Name::JAPANESE:
            return "JAPANESE";
        case Name::SPANISH:
            return "SPANISH";
        case Name::BLUES:
            return "BLUES";
    }

    // Reached by any name without a case above. There is no default label, so a compiler can warn
    // when a new enumerator is missing.
    return "CUSTOM";
}
} // namespace

PropertyOptionList PropertyUIRegistry::getMidiChannelItems() { return SettingsPanelUtils::midiChannelListItems; }
PropertyOptionList PropertyUIRegistry::getMidiGroupItems() { return SettingsPanelUtils::numberedListItems (0, 15, 1); }
PropertyOptionList PropertyUIRegistry::getCVOutputItems() { return SettingsPanelUtils::cvOutputIndexListItems; }
PropertyOptionList PropertyUIRegistry::getOrientationItems() { return SettingsPanelUtils::orientationListItems; }
// The numbers have gaps and must not be taken for indexes: "Disabled" is the third entry but has
// the number 7.
PropertyOptionList PropertyUIRegistry::getClickAnimationShapeItems() { return { { "Glow", 0 }, { "Ripple", 1 }, { "Disabled", 7 } }; }
PropertyOptionList PropertyUIRegistry::getSlideAnimationShapeItems() { return { { "Glow", 0 }, { "Halo", 2 }, { "Disabled", 7 } }; }
// Shares the click list, so a change there also changes the release shapes.
PropertyOptionList PropertyUIRegistry::getReleaseAnimationShapeItems() { return getClickAnimationShapeItems(); }
PropertyOptionList PropertyUIRegistry::getColoringItems() { return { { "From Element", 0 }, { "Set", 1 } }; }
PropertyOptionList PropertyUIRegistry::getRootNoteItems() { return SettingsPanelUtils::rootNotelListItems; }
PropertyOptionList PropertyUIRegistry::getOctaveItems() { return SettingsPanelUtils::octaveListItems; }
// Listed out of numeric order: "Y Absolute" (2) stands before "X Absolute" (1).
PropertyOptionList PropertyUIRegistry::getGestureItems() { return { { "Pressure", 0 }, { "Y Absolute", 2 }, { "X Absolute", 1 }, { "X Relative", 3 }, { "Y Relative", 4 } }; }
PropertyOptionList PropertyUIRegistry::getPressureTypeItems() { return { { "Channel", 1 }, { "Poly", 0 } }; }
PropertyOptionList PropertyUIRegistry::getTuneLocationItems() { return { { "Pad", 0 }, { "Finger", 1 } }; }
PropertyOptionList PropertyUIRegistry::getMPEMasterChannelItems() { return SettingsPanelUtils::mpeMasterChannelListItems; }
// Serves both the degrees and the semitones row.
PropertyOptionList PropertyUIRegistry::getLineOffsetItems() { return SettingsPanelUtils::numberedListItems (1, 48, 0); }
PropertyOptionList PropertyUIRegistry::getCVNumVoiceItems() { return SettingsPanelUtils::numberedListItems (1, 15, 0); }
PropertyOptionList PropertyUIRegistry::getBankItems() { return SettingsPanelUtils::numberedListItems (0, 127, 0); }
PropertyOptionList PropertyUIRegistry::getProgramItems() { return SettingsPanelUtils::numberedListItems (0, 127, 0); }

PropertyOptionList PropertyUIRegistry::getCCControllerItems()
{
    PropertyOptionList items;
    // One item is made per table row, so this single allocation is enough.
    items.reserve (midi_channel_helpers::kCCTable.size());

    for (const auto& row : midi_channel_helpers::kCCTable)
    {
        auto text = std::to_string (row.number);

        // Reserved controllers stay in the list and are only marked, so a stored reserved number
        // still has an entry. A reserved row numbered 3 would read "3 (reserved)" and keep the
        // number 3.
        if (row.kind == midi_channel_helpers::CCKind::reserved)
            text += " (reserved)";

        items.emplace_back (std::move (text), row.number);
    }

    return items;
}

PropertyOptionList PropertyUIRegistry::getScaleItems()
{
    PropertyOptionList items;
    items.reserve (data_structure::v4::Scale::kFactoryNames.size());

    // Items follow the order of kFactoryNames, and each number is the enumerator's own value. A
    // name added there without a case in factoryScaleName() would appear as "CUSTOM" but keep its
    // distinct number.
    for (const auto name : data_structure::v4::Scale::kFactoryNames)
        items.emplace_back (factoryScaleName (name), static_cast<int> (name));

    return items;
}
