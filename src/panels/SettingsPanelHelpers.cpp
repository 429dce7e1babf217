#include "SettingsPanelHelpers.h"

namespace SettingsPanelUtils
{
ListItems numberedListItems (int first, int last, int textOffset)
{
    ListItems items;
    items.reserve (static_cast<std::size_t> (last >= first ? last - first + 1 : 0));

    for (int value = first; value <= last; ++value)
        items.emplace_back (std::to_string (value + textOffset), value);

    return items;
}

const ListItems midiChannelListItems = numberedListItems (0, 15, 1);

const ListItems cvOutputIndexListItems = numberedListItems (0, 23, 1);

const ListItems orientationListItems { { "0 deg", 3 }, { "90 deg", 2 }, { "180 deg", 1 }, { "270 deg", 0 } };

const ListItems rootNotelListItems { { "C", 0 }, { "C#", 1 }, { "D", 2 }, { "D#", 3 }, { "E", 4 }, { "F", 5 }, { "F#", 6 }, { "G", 7 }, { "G#", 8 }, { "A", 9 }, { "A#", 10 }, { "B", 11 } };

const ListItems octaveListItems = numberedListItems (0, 10, -2);

const ListItems mpeMasterChannelListItems { { "Channel 1", 0 }, { "Channel 16", 1 } };
} // namespace SettingsPanelUtils
