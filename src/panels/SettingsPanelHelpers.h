#pragma once

#include <string>
#include <utility>
#include <vector>

/*  The choice lists that several settings pages share, as (text, value) pairs
    in display order: the text is what a list shows, the value what choosing it
    writes into the property. Built once before any window exists and never
    changed afterwards. */
namespace SettingsPanelUtils
{
using ListItems = std::vector<std::pair<std::string, int>>;

/** "1" = 0 ... "16" = 15. */
extern const ListItems midiChannelListItems;

/** "1" = 0 ... "24" = 23. */
extern const ListItems cvOutputIndexListItems;

/** "0 deg" = 3, "90 deg" = 2, "180 deg" = 1, "270 deg" = 0. */
extern const ListItems orientationListItems;

/** "C" = 0 ... "B" = 11. */
extern const ListItems rootNotelListItems;

/** "-2" = 0 ... "8" = 10. */
extern const ListItems octaveListItems;

/** "Channel 1" = 0, "Channel 16" = 1. */
extern const ListItems mpeMasterChannelListItems;

/** Entries whose text is the number first + offset and whose value runs from
    first to last, both included. */
ListItems numberedListItems (int first, int last, int textOffset);
} // namespace SettingsPanelUtils
