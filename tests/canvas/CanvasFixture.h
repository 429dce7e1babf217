#pragma once

// A canvas over a layout manager, built off-screen at 420 x 295 pixels: the
// grid area is 420 x 240, so one grid unit is 10 x 10 pixels.

#include "app/RecordingDialogs.h"
#include "app/SyntheticMouse.h"
#include "canvas/BaseElement.h"
#include "canvas/PadLayout.h"
#include "support/SampleRecords.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

#include <functional>
#include <memory>
#include <vector>

namespace canvas_fixture
{
namespace ds = data_structure;

/** Short forms for the rectangles and points the canvas tests compare against. */
inline juce::Rectangle<int> R (int x, int y, int w, int h) { return { x, y, w, h }; }
inline juce::Point<int> P (int x, int y) { return { x, y }; }

inline ds::v1::Geometry at (int x, int y, int w, int h, ds::v1::Geometry::Orientation o = ds::v1::Geometry::Orientation::unrotated)
{
    ds::v1::Geometry g { (std::uint8_t) x, (std::uint8_t) y, (std::uint8_t) w, (std::uint8_t) h, 0, ds::v1::Geometry::Orientation::unrotated };
    g.orientation = o;
    return g;
}

inline ds::v6::GridElement key (ds::v1::Geometry g, const ds::v6::Style& style = samples::solid (3), const ds::v1::Animations& animations = {})
{
    const ds::v5::GridElement::KeyAttributes k;
    return ds::v6::GridElement::makeKey (g, 0, 0, samples::note (0, 4), style, animations, k.velocityTune, k.liftTune, k.pressureTune, k.vibratoTune, {}, {}, {}, {}, {}, {}, samples::kUsb);
}

inline ds::v6::GridElement fader1d (ds::v1::Geometry g, int initial)
{
    return ds::v6::GridElement::makeFader1D (g, 0, 0, ds::v6::Style::makeFader1DStyle ({ 0, 200, 0 }, { 255, 255, 255 }, { 0, 0, 0 }), {}, (std::uint8_t) initial, {}, {}, {}, {}, samples::kUsb);
}

inline ds::v6::GridElement zavoriv (ds::v1::GridElement::AbletonLaunchPadAttributes::Position position)
{
    using A = ds::v1::GridElement::AbletonLaunchPadAttributes;
    return ds::v6::GridElement::makeAbletonLaunchpad (position, A::ZoomLevel {}, A::kOvra2Geometry);
}

/** The "position" a ZavoRiv component's tree holds. */
inline int zavorivPosition (BaseElement& element)
{
    return element.getElementTree().getChildWithName ("GridElementAttribute").getChild (0).getProperty ("position");
}

inline ds::v6::Footswitch noteFootswitch()
{
    ds::v6::Footswitch f;
    f.attributes = ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes { samples::note (0, 4), {} };
    return f;
}

inline ds::v6::Layout layoutWith (std::vector<ds::v6::GridElement> elements, int footswitches = 0)
{
    ds::v6::Layout layout;
    layout.uniqueID = 3;
    layout.version = ds::v6::kVersion;
    layout.gridElements = std::move (elements);
    for (int i = 0; i < footswitches; ++i)
        layout.nonVisibleElements.push_back ({ noteFootswitch() });
    return layout;
}

/** count one-unit keys side by side, row after row from the bottom left. */
inline ds::v6::Layout rowsOfKeys (int count)
{
    std::vector<ds::v6::GridElement> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back (key (at (i % 42, i / 42, 1, 1)));
    return layoutWith (keys);
}

inline juce::ValueTree elementTree (const ds::v6::GridElement& element)
{
    return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (element);
}

/** The record a tree holds, read through its tree interface. */
template <typename Interface, typename Record>
Record recordOf (const juce::ValueTree& tree)
{
    Record record;
    Interface::createDataStruct (tree, record);
    return record;
}

inline ds::v6::GridElement gridRecord (const juce::ValueTree& tree)
{
    return recordOf<vt_struct::v6::GridElementInterface, ds::v6::GridElement> (tree);
}

/** Records every selection notification. */
struct RecordingActivateListener final : ElementActivateListener
{
    struct Call
    {
        char kind; // 's' single, 'n' none, 'm' multiple
        juce::Array<juce::ValueTree> trees;
    };

    void elementActiveChanged (juce::ValueTree element, juce::UndoManager*) override { calls.push_back ({ 's', { element } }); }
    void noElementActive() override { calls.push_back ({ 'n', {} }); }
    void multipleElementsActiveChanged (const juce::Array<juce::ValueTree>& elements, juce::UndoManager*) override { calls.push_back ({ 'm', elements }); }
    void selectionActionStarted() override { ++actions; }

    std::vector<Call> calls;
    int actions = 0;
};

struct Canvas
{
    explicit Canvas (const ds::v6::Layout& layout = layoutWith ({}))
    {
        load (layout);
        canvas = std::make_unique<PadLayout> (nullptr, layouts, [this] { return project; });
        canvas->setBounds (0, 0, 420, 295);
    }

    void load (const ds::v6::Layout& layout)
    {
        layouts.loadLayoutTree (vt_struct::v6::OvraVekLayoutInterface::createTreeFromDataStruct ("test", LayoutUtils::ovraVekVersion, { layout }));
    }

    BaseElement& element (int i) { return *canvas->getElements()[i]; }

    RecordingAlerts alerts;
    juce::UndoManager undo;
    LayoutManager layouts { &undo };
    juce::ValueTree project { "OvraVekProject" };
    std::unique_ptr<PadLayout> canvas;
};
} // namespace canvas_fixture

namespace canvas_fixture
{
/** A synthetic mouse event on component at position (its own coordinates),
    pressed at pressedAt. */
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<int> position, juce::Point<int> pressedAt, juce::ModifierKeys mods)
{
    return mouseEventAt (component, position, pressedAt, mods);
}
} // namespace canvas_fixture

namespace canvas_fixture
{
/** Gathers the areas a component is given to paint again, as the window
    gathers them before it paints. */
struct RepaintRecorder final : juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Rectangle<int> bounds)
        : whole (bounds) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (whole); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Rectangle<int> whole;
    juce::RectangleList<int> areas;
};

/** The areas each component was given to paint again while action ran
    (a component that is not visible is given none). */
inline std::vector<juce::RectangleList<int>> repaintsDuring (const std::vector<juce::Component*>& components, const std::function<void()>& action)
{
    std::vector<RepaintRecorder*> recorders;
    for (auto* c : components)
    {
        recorders.push_back (new RepaintRecorder (c->getLocalBounds()));
        c->setCachedComponentImage (recorders.back());
        recorders.back()->areas.clear(); // what attaching it asked for
    }
    action();
    std::vector<juce::RectangleList<int>> areas;
    for (size_t i = 0; i < components.size(); ++i)
    {
        areas.push_back (recorders[i]->areas);
        components[i]->setCachedComponentImage (nullptr);
    }
    return areas;
}
} // namespace canvas_fixture
