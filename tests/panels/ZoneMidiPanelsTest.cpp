/*
 * Exercises the LaunchPad and API zone pages against small projects built in memory: each test
 * loads one grid element into a page, changes a row through its combo box and checks both the page
 * and the element's property tree. The API zone test also covers when the greyed indexes are
 * refreshed, and its steps must keep their order because each expectation builds on the changes
 * before it.
 */
#include "panels/MidiPagesProject.h"

#include <panels/APIZoneMidiPanel.h>
#include <panels/AbletonLaunchPadMidiPanel.h>

#include <gtest/gtest.h>

namespace zone_midi_panels_tests
{
using namespace midi_pages;

ds::v6::GridElement apiZone (int place, int index)
{
    auto element = samples::makeAPIZone (static_cast<std::uint8_t> (index));
    element.geometry = samples::cell (place, 4, 4);
    return element;
}

ds::v6::GridElement zavoriv()
{
    using A = ds::v1::GridElement::AbletonLaunchPadAttributes;
    return ds::v6::GridElement::makeAbletonLaunchpad (A::Position {}, A::ZoomLevel {}, A::kOvra2Geometry);
}

/** The zone indexes whose items are greyed. */
std::vector<int> greyed (APIZoneMidiPanel& page)
{
    std::vector<int> indexes;
    auto& box = page.getZoneIndexItem().getComboBox();
    // Item ids are the zone index plus one, since a juce::ComboBox reserves id 0 for no selection;
    // id 128 is reported as zone 127.
    for (int i = 0; i < box.getNumItems(); ++i)
        if (! box.isItemEnabled (box.getItemId (i)))
            indexes.push_back (box.getItemId (i) - 1);
    return indexes;
}

TEST (ZoneMidiPanels, ZavoRivZoomIsWrittenWithUndo)
{
    Bench bench ({ samples::makeLayout ({ zavoriv() }) });
    AbletonLaunchPadMidiPanel page (bench.helpPanel, *bench.canvas);
    bench.load (page, bench.child ("GridElement"));
    auto attributes = find (bench.child ("GridElement"), "AbletonZavorivAttributes");

    EXPECT_EQ (page.getTitleSection().getLabel().getText(), "Ableton ZavoRiv");
    EXPECT_EQ (page.getZoomItem().getComboBox().getText(), "Small");

    choose (page.getZoomItem(), 1);
    EXPECT_EQ ((int) attributes["zoomLevel"], 1);
    // The undo has to reach both the stored value and the combo box, with no second load of the
    // page.
    bench.undo.undo();
    EXPECT_EQ ((int) attributes["zoomLevel"], 0);
    EXPECT_EQ (page.getZoomItem().getComboBox().getText(), "Small");
}

TEST (ZoneMidiPanels, APIZoneGreysTheIndexesOfEveryLayoutAndKeepsItsOwnSelected)
{
    Bench bench ({ samples::makeLayout ({ apiZone (0, 0), apiZone (5, 127) }), samples::makeLayout ({ apiZone (0, 9) }) });
    APIZoneMidiPanel page (bench.helpPanel, *bench.canvas);
    auto zone = bench.child ("GridElement", 1);
    bench.load (page, zone);

    EXPECT_EQ (page.getTitleSection().getLabel().getText(), "API Zone");
    // 0 and 127 come from the first layout and 9 from the second; the loaded zone's own 127 is
    // greyed too, yet stays selected.
    EXPECT_EQ (greyed (page), (std::vector<int> { 0, 9, 127 }));
    EXPECT_EQ (page.getZoneIndexItem().getComboBox().getText(), "127");

    // Only the index row is seen.
    EXPECT_EQ (page.getZoneIndexItem().getHeight(), 30);
    EXPECT_EQ (page.getContainer().getHeight(), 10 + 30 + 30);

    // Moving the zone frees its old index at once.
    choose (page.getZoneIndexItem(), 3);
    EXPECT_EQ ((int) find (zone, "APIZoneAttributes")["zoneIndex"], 3);
    EXPECT_EQ (greyed (page), (std::vector<int> { 0, 3, 9 }));
    EXPECT_EQ (page.getZoneIndexItem().getComboBox().getText(), "3");

    // Another zone's move, or any other change of this zone, is seen only at
    // the next load.
    find (bench.child ("GridElement", 0), "APIZoneAttributes").setProperty ("zoneIndex", 50, nullptr);
    find (zone, "Geometry").setProperty ("priority", 3, nullptr);
    EXPECT_EQ (greyed (page), (std::vector<int> { 0, 3, 9 }));

    bench.load (page, zone);
    // The other zone went from 0 to 50 in the meantime, so 0 is free again after this load.
    EXPECT_EQ (greyed (page), (std::vector<int> { 3, 9, 50 }));
}
} // namespace zone_midi_panels_tests
