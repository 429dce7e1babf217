#!/usr/bin/env python3
"""Writes the layout fixtures of schema versions 1 to 5 and the project
fixtures of schema versions 2 to 5 (legacy_layout_vN.ovk, legacy_project_vN.ovproj).

Run from this directory: python3 make_legacy_fixtures.py
The output is committed; rerun only when the fixtures have to change.

Every layout holds, with values of its own per element so that a reader that
mixes fields up shows it: a key, a control-change button and a one-dimensional
fader as grid elements, a chromatic keyboard, from version 3 on a pixel-canvas
keyboard, from version 4 on a control-change footswitch, and in versions 1 to
3 an API zone on the alternate page. Its "Revisions" holds a second
"LayoutTag" after the first, with a higher revision and an empty layout: a
reader takes the first in document order.

legacy_layout_v5_left_out.ovk holds elements that cannot be kept.
"""

import os

from make_layout_fixtures import N, write, midi_dest, cv_key, cv_continous, glissando_v4, arpeggiator

# Values the tests check.
KEY = {"rect": (1, 2, 3, 4), "channel": 5, "root": 2, "octave": 4, "controllers": (70, 71, 72, 73, 74)}
BUTTON = {"rect": (10, 0, 2, 2), "channel": 6, "controller_A": 20, "value_A": 100, "controller_B": 21}
FADER = {"rect": (20, 0, 2, 10), "channel": 7, "controllers": (80, 81)}
KEYBOARD = {"rect": (0, 10, 24, 6), "channel": 8, "scale": 2741, "keyWidth": 2, "keyHeight": 3}
CANVAS = {"rect": (30, 10, 6, 6), "channel": 9}
FOOTSWITCH = {"channel": 10, "controller_A": 30}
API_ZONE = {"rect": (40, 20, 2, 2), "zoneIndex": 3}
KEY_COLOUR = 0x102030


def data_version(tag, v):
    return N(tag, {"prefix": 86, "major": v, "minor": 0, "patch": 0, "commit": "abcdef01"})


def geometry(rect):
    x, y, w, h = rect
    return N("Geometry", {"xPos": x, "yPos": y, "width": w, "height": h, "priority": 0, "orientation": 3})


def animations():
    def event(shape):
        return N("AnimationEvent", {"shape": shape, "coloring": 0, "color": 0x00FF00, "speed": 1})
    return N("Animations", {},
             N("AnimationClick", {}, event(1)),
             N("AnimationSlide", {}, event(2)),
             N("AnimationRelease", {}, event(3)))


def style(colour):
    return N("Style", {},
             N("StyleAttributes", {"type": 0}, N("SolidColorProperties", {"color": colour})),
             N("IntensityChange", {"value": 0, "time": 0}))


def cc_base():
    return N("CCAttributesBase", {"tracking": 0, "filter": 0, "minValue": 0, "maxValue": 127,
                                  "intensity": 127, "smoothing": 0})


def cc(v, tag, controller, disabled=0, relative=False):
    if v <= 2:
        attrs = {"disabled": disabled, "controller": controller}
        if relative:
            attrs["initialValue"] = 64
        return N(tag, attrs, cc_base())
    attrs = {"initialValue": 64} if relative else {}
    return N(tag, attrs, cc_base(), N("Controller", {"disabled": disabled, "value": controller}))


def cc74(v):
    return N("CC74Tune", {"initialValue": 64, "gesture": 1}, cc_base())


def key_attributes(v, channel, root=0, octave=3, controllers=(1, 2, 3, 4, 5)):
    pressure = {"disabled": 0, "tracking": 3, "filter": 1, "minValue": 0, "maxValue": 127,
                "intensity": 128, "smoothing": 0}
    if v >= 5:
        pressure["pressureType"] = 0
    vibrato = {"disabled": 0, "style": 1, "intensity": 128, "smoothing": 0}
    if v >= 4:
        vibrato["pitchBendRange"] = 48
    children = [midi_dest()] if v >= 4 else []
    children += [
        N("Note", {"root": root, "baseOctave": octave}),
        N("VelocityTune", {"disabled": 0, "intensity": 100}),
        N("LiftTune", {"disabled": 1, "intensity": 100}),
        N("PressureTune", pressure),
        N("VibratoTune", vibrato),
        cc(v, "CCPressure", controllers[0]),
        cc(v, "CCXAbsolute", controllers[1]),
        cc(v, "CCYAbsolute", controllers[2]),
        cc(v, "CCXRelative", controllers[3], relative=True),
        cc(v, "CCYRelative", controllers[4], relative=True),
    ]
    if v >= 4:
        children.append(cv_key())
    return N("KeyAttributes", {"midiChannel": channel, "midiGroup": 0}, *children)


def grid_element(v, rect, type_code, attribute, colour=0xFFFFFF):
    return N("GridElement", {},
             style(colour),
             animations(),
             geometry(rect),
             N("GridElementAttribute", {"type": type_code}, attribute))


def key(v):
    return grid_element(v, KEY["rect"], 0,
                        key_attributes(v, KEY["channel"], KEY["root"], KEY["octave"], KEY["controllers"]),
                        KEY_COLOUR)


def cc_button_fields():
    return {"controller_A_disabled": 0, "controller_A": BUTTON["controller_A"], "value_A": BUTTON["value_A"],
            "controller_B_disabled": 1, "controller_B": BUTTON["controller_B"], "value_B": 0}


def button(v):
    if v <= 3:
        attrs = {"midiChannel": BUTTON["channel"], "midiGroup": 0, "latched": 0}
        attrs.update(cc_button_fields())
        return grid_element(v, BUTTON["rect"], 11, N("ButtonControlChangeAttributes", attrs))
    return grid_element(v, BUTTON["rect"], 10,
                        N("ButtonAttributes", {"midiChannel": BUTTON["channel"], "midiGroup": 0, "latched": 0, "type": 1},
                          midi_dest(),
                          N("ButtonAttributesUnion", {}, N("ButtonControlChangeAttributes", cc_button_fields()))))


def fader(v):
    y, pressure = FADER["controllers"]
    children = [midi_dest()] if v >= 4 else []
    children += [cc(v, "CCYAbsolute", y), cc(v, "CCPressure", pressure, disabled=1)]
    if v >= 4:
        children += [N("CVYAbsolute", {}, cv_continous(1)), N("CVPressure", {}, cv_continous(2))]
    return grid_element(v, FADER["rect"], 20,
                        N("Fader1DAttributes", {"midiChannel": FADER["channel"], "midiGroup": 0, "initialYValue": 0},
                          *children))


def api_zone(v):
    return grid_element(v, API_ZONE["rect"], 200,
                        N("APIZoneAttributes", {"zoneIndex": API_ZONE["zoneIndex"], "maxNumFingers": 10,
                                                "fingerDataRate": 5}))


def glissando_v3(v):
    return N("GlissandoTune", {"disabled": 1, "yDisabled": 1, "filter": 0, "style": 0,
                               "pitchBendRange": 48, "smoothing": 250})


def note_styles():
    return [N("ChromaNoteStyles", {}, *[style(0x010000 * i) for i in range(12)]),
            N("ScaleNoteStyles", {}, *[style(0x000100 * i) for i in range(11)]),
            N("OffScaleNoteStyle", {}, style(0x000001))]


def keyboard_attributes(v):
    attrs = {"keyWidth": KEYBOARD["keyWidth"], "keyHeight": KEYBOARD["keyHeight"], "octaveFixed": 0,
             "chromaNotesShown": 1, "mpeEnabled": 0, "mpeMasterChannel": 0}
    if v == 1:
        scale = N("Scale", {"name": KEYBOARD["scale"], "startNote": 0, "lineOffset": 5})
    else:
        attrs.update({"degreesLineOffset": 1, "semitonesLineOffset": 5, "startNote": 48})
        scale = N("Scale", {"name": KEYBOARD["scale"]})
    if v >= 4:
        attrs["cvNumVoice"] = 1
    children = [scale, glissando_v4() if v >= 4 else glissando_v3(v), cc74(v)]
    if v >= 3:
        children.append(N("KeyStyles", {}, *note_styles()))
    if v >= 4:
        children.append(arpeggiator(v))
    return N("KeyboardAttributes", attrs, *children)


def keyboard(v):
    head = [animations(), geometry(KEYBOARD["rect"]), key_attributes(v, KEYBOARD["channel"])]
    if v <= 2:
        return N("Keyboard", {"type": 0}, *head, keyboard_attributes(v), *note_styles())
    return N("Keyboard", {"type": 0}, *head, N("KeyboardUnionInterface", {}, keyboard_attributes(v)))


def pixel_canvas(v):
    return N("Keyboard", {"type": 4},
             animations(), geometry(CANVAS["rect"]), key_attributes(v, CANVAS["channel"]),
             N("KeyboardUnionInterface", {},
               N("PixelCanvasAttributes", {"octaveFixed": 0, "mpeEnabled": 1, "mpeMasterChannel": 0}, glissando_v3(v))))


def footswitch():
    return N("Footswitch", {"midiChannel": FOOTSWITCH["channel"], "midiGroup": 0, "latched": 1, "type": 1},
             midi_dest(),
             N("FootswitchAttributesUnion", {},
               N("ButtonControlChangeAttributes", {"controller_A_disabled": 0, "controller_A": FOOTSWITCH["controller_A"],
                                                   "value_A": 127, "controller_B_disabled": 1, "controller_B": 0,
                                                   "value_B": 0})))


def layout(v, unique_id, main, alt=()):
    if v <= 3:
        return N("Layout", {"uniqueID": unique_id, "mainMidiFX": 1, "altMidiFX": 0},
                 N("MainLayout", {}, *main),
                 N("AltLayout", {}, *alt),
                 data_version("VersionOvraData", v))
    return N("Layout", {"uniqueID": unique_id}, *main, data_version("VersionOvraData", v))


def full_layout(v, unique_id):
    main = [key(v), keyboard(v), button(v)]
    if v >= 3:
        main.append(pixel_canvas(v))
    main.append(fader(v))
    if v >= 4:
        main.append(footswitch())
    return layout(v, unique_id, main, [api_zone(v)] if v <= 3 else [])


def layout_root(v, name, first, later=None):
    tags = [N("LayoutTag", {"revision": 3, "tagName": "read", "date": "2020-01-01"}, first)]
    if later is not None:
        tags.append(N("LayoutTag", {"revision": 7, "tagName": "later", "date": "2020-02-01"}, later))
    return N("OvraVekLayout", {"name": name},
             data_version("VersionOvraVek", v),
             N("Revisions", {}, *tags))


def small_layout(v, slot):
    element = grid_element(v, (slot, slot, 2, 2), 200,
                           N("APIZoneAttributes", {"zoneIndex": slot, "maxNumFingers": 1, "fingerDataRate": 1}))
    return layout(v, 100 + slot, [element])


def layout_file(v):
    return layout_root(v, "Legacy %d" % v, full_layout(v, 1000 + v), layout(v, 999, []))


# Children of "ProjectLayouts" per version: more than the slots read in
# versions 2 and 4, fewer in version 3.
PROJECT_SLOTS = {2: 9, 3: 3, 4: 10, 5: 8}


def project_file(v):
    slots = [layout_root(v, "Layout_3", full_layout(v, 2000 + v), small_layout(v, 99))]
    slots += [layout_root(v, "Layout_%d" % (i % 3), small_layout(v, i)) for i in range(1, PROJECT_SLOTS[v])]
    return N("OvraVekProject", {"name": "Legacy project %d" % v, "selectedLayouts": 3, "uniqueID": 777},
             data_version("VersionOvraData", v),
             N("ProjectLayouts", {}, *slots))


def left_out_layout_file():
    """A version-5 layout of which only the key can be kept: a button whose
    attribute child is a key's, a chromatic keyboard holding pixel-canvas
    settings, and a sequencer (code 110), which has no element of its own."""
    v = 5
    button_with_key = grid_element(v, BUTTON["rect"], 10, key_attributes(v, BUTTON["channel"]))
    keyboard_with_canvas = N("Keyboard", {"type": 0},
                             animations(), geometry(KEYBOARD["rect"]), key_attributes(v, KEYBOARD["channel"]),
                             N("KeyboardUnionInterface", {},
                               N("PixelCanvasAttributes", {"octaveFixed": 0, "mpeEnabled": 1, "mpeMasterChannel": 0},
                                 glissando_v3(v))))
    sequencer = grid_element(v, FADER["rect"], 110,
                             N("APIZoneAttributes", {"zoneIndex": 1, "maxNumFingers": 1, "fingerDataRate": 1}))
    return layout_root(v, "Left out", layout(v, 1005, [key(v), button_with_key, keyboard_with_canvas, sequencer]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for v in range(1, 6):
        write(os.path.join(here, "legacy_layout_v%d.ovk" % v), layout_file(v))
    write(os.path.join(here, "legacy_layout_v5_left_out.ovk"), left_out_layout_file())
    for v in range(2, 6):
        write(os.path.join(here, "legacy_project_v%d.ovproj" % v), project_file(v))


if __name__ == "__main__":
    main()
