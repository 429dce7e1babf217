#!/usr/bin/env python3
"""Writes the project and layout fixtures of schema versions 4, 5 and 6.

Run from this directory: python3 make_layout_fixtures.py
The output is committed; rerun only when the fixtures have to change.

Every fixture is a complete document: a project with eight layout slots whose
first slot holds one element of every kind (keys, buttons of every action,
faders, the session grid, the API zone, an empty element, every keyboard kind,
the pixel canvas and footswitches of every action). The invalid variants each
break exactly one rule of the current schema.
"""

import os


class Node:
    def __init__(self, tag, attrs=None, children=None):
        self.tag = tag
        self.attrs = list((attrs or {}).items())
        self.children = list(children or [])

    def write(self, out, depth=0):
        pad = "  " * depth
        attrs = "".join(' %s="%s"' % (k, v) for k, v in self.attrs)
        if not self.children:
            out.append("%s<%s%s/>" % (pad, self.tag, attrs))
            return
        out.append("%s<%s%s>" % (pad, self.tag, attrs))
        for c in self.children:
            c.write(out, depth + 1)
        out.append("%s</%s>" % (pad, self.tag))


def N(tag, attrs=None, *children):
    return Node(tag, attrs, children)


# --- shared pieces -----------------------------------------------------------

def version(tag, major):
    return N(tag, {"prefix": 86, "major": major, "minor": 0, "patch": 0, "commit": "1087fd0d"})


def geometry(x, y, w, h):
    return N("Geometry", {"xPos": x, "yPos": y, "width": w, "height": h, "priority": 0, "orientation": 3})


def animations():
    def event():
        return N("AnimationEvent", {"shape": 7, "coloring": 1, "color": 16777215, "speed": 3})
    return N("Animations", {},
             N("AnimationClick", {}, event()),
             N("AnimationSlide", {}, event()),
             N("AnimationRelease", {}, event()))


def style(v, props=None):
    if props is None:
        props = N("SolidColorProperties", {"color": 16711680})
    attrs = {} if v == 6 else {"type": 0}
    return N("Style", {},
             N("StyleAttributes", attrs, props),
             N("IntensityChange", {"value": -1, "time": 255}))


def empty_style(v):
    if v == 6:
        return style(6, N("Empty"))
    return N("Style", {},
             N("StyleAttributes", {"type": 255}, N("DisabledProperties")),
             N("IntensityChange", {"value": -1, "time": 255}))


def midi_dest():
    return N("MidiOutputDest", {"usbDevice": 1, "usbHost": 0, "midiA": 1, "midiB": 0})


def cv_output(index, disabled=1):
    return N("CVOutput", {"index": index, "disabled": disabled})


def cv_continous(index):
    return N("CVContinous", {"min": -32768, "max": 32767}, cv_output(index))


def cc_gesture(tag, controller, relative=False):
    attrs = {"initialValue": 64} if relative else {}
    return N(tag, attrs,
             N("CCAttributesBase", {"tracking": 0, "filter": 0, "minValue": 0, "maxValue": 127,
                                    "intensity": 128, "smoothing": 0}),
             N("Controller", {"disabled": 0, "value": controller}))


def cv_key():
    return N("CVKey", {},
             N("CVNoteInterface", {"gateEnable": 1, "note1vPerOctEnable": 1}, cv_output(0)),
             N("CVVelocity", {}, cv_continous(1)),
             N("CVPressure", {}, cv_continous(2)),
             N("CVXAbsolute", {}, cv_continous(3)),
             N("CVYAbsolute", {}, cv_continous(4)),
             N("CVXRelative", {"initialValue": 0}, cv_continous(5)),
             N("CVYRelative", {"initialValue": -100}, cv_continous(6)))


def pressure_tune(v):
    attrs = {"disabled": 0}
    if v >= 5:
        attrs["pressureType"] = 0
    attrs.update({"tracking": 7, "filter": 1, "minValue": 0, "maxValue": 127, "intensity": 128, "smoothing": 0})
    return N("PressureTune", attrs)


def key_attributes(v, channel):
    return N("KeyAttributes", {"midiChannel": channel, "midiGroup": 0},
             midi_dest(),
             N("Note", {"root": 0, "baseOctave": 4}),
             N("VelocityTune", {"disabled": 0, "intensity": 128}),
             N("LiftTune", {"disabled": 1, "intensity": 128}),
             pressure_tune(v),
             N("VibratoTune", {"disabled": 0, "style": 1, "intensity": 128, "smoothing": 0, "pitchBendRange": 48}),
             cc_gesture("CCPressure", 1),
             cc_gesture("CCXAbsolute", 2),
             cc_gesture("CCYAbsolute", 3),
             cc_gesture("CCXRelative", 4, True),
             cc_gesture("CCYRelative", 5, True),
             cv_key())


def grid_element(v, rect, attribute, type_code):
    attrs = {} if v == 6 else {"type": type_code}
    return N("GridElement", {},
             style(v),
             animations(),
             geometry(*rect),
             N("GridElementAttribute", attrs, attribute))


# --- buttons and footswitches ------------------------------------------------

def button_note():
    return N("ButtonNoteAttributes", {},
             N("Note", {"root": 9, "baseOctave": 3}),
             N("CVNoteInterface", {"gateEnable": 0, "note1vPerOctEnable": 1}, cv_output(7)))


def button_cc():
    return N("ButtonControlChangeAttributes", {"controller_A_disabled": 0, "controller_A": 20, "value_A": 127,
                                               "controller_B_disabled": 0, "controller_B": 20, "value_B": 0})


def button_pc():
    return N("ButtonProgramChangeAttributes", {"bankInvalid_A": 0, "bankMSB_A": 1, "bankLSB_A": 2,
                                               "program_A_disabled": 0, "program_A": 3,
                                               "bankInvalid_B": 1, "bankMSB_B": 0, "bankLSB_B": 0,
                                               "program_B_disabled": 1, "program_B": 0})


def button_cv():
    return N("ButtonControlVoltageAttributes", {},
             N("CVOnOff", {"valueOn": 32767, "valueOff": 0}, cv_output(8)))


def button_attributes(v, kind, action):
    attrs = {"midiChannel": 0, "midiGroup": 0, "latched": 0}
    if v < 6:
        attrs["type"] = kind
    return N("ButtonAttributes", attrs, midi_dest(), N("ButtonAttributesUnion", {}, action))


def footswitch(v, kind, action):
    attrs = {"midiChannel": 15, "midiGroup": 0, "latched": 1}
    if v < 6:
        attrs["type"] = kind
    return N("Footswitch", attrs, midi_dest(), N("FootswitchAttributesUnion", {}, action))


def expression_pedal():
    return N("FootswitchExpressionPedalAttributes", {},
             N("CVPressure", {}, cv_continous(9)),
             cc_gesture("CCPressure", 11))


# --- faders and other grid elements ------------------------------------------

def fader_1d():
    return N("Fader1DAttributes", {"midiChannel": 1, "midiGroup": 0, "initialYValue": 0},
             midi_dest(),
             cc_gesture("CCYAbsolute", 7),
             cc_gesture("CCPressure", 8),
             N("CVYAbsolute", {}, cv_continous(10)),
             N("CVPressure", {}, cv_continous(11)))


def fader_2d():
    return N("Fader2DAttributes", {"midiChannel": 2, "midiGroup": 0, "initialXvalue": 64, "initialYValue": 64},
             midi_dest(),
             cc_gesture("CCXAbsolute", 12),
             cc_gesture("CCYAbsolute", 13),
             cc_gesture("CCPressure", 14),
             N("CVPressure", {}, cv_continous(12)),
             N("CVYAbsolute", {}, cv_continous(13)),
             N("CVXAbsolute", {}, cv_continous(14)))


def session_grid():
    return N("AbletonZavorivAttributes", {"position": 0, "zoomLevel": 0})


def api_zone():
    return N("APIZoneAttributes", {"zoneIndex": 3, "maxNumFingers": 10, "fingerDataRate": 5})


# --- keyboards ---------------------------------------------------------------

def key_styles(v):
    return N("KeyStyles", {},
             N("ChromaNoteStyles", {}, style(v), empty_style(v)),
             N("ScaleNoteStyles", {}, style(v)),
             N("OffScaleNoteStyle", {}, empty_style(v)))


def glissando_v4():
    return N("GlissandoTune", {"disabled": 1, "yDisabled": 1, "retrigger": 0, "tuneLocation": 0,
                               "smoothing": 255, "inTuneWidth": 100})


def glissando_v3():
    return N("GlissandoTune", {"disabled": 1, "yDisabled": 1, "filter": 0, "style": 0,
                               "pitchBendRange": 48, "smoothing": 250})


def arpeggiator(v):
    attrs = {"disabled": 1, "octaves": 0, "rate": 3, "style": 0, "pressureToVelocity": 40}
    if v == 6:
        attrs["syncToMidiClock"] = 1
    return N("ArpeggiatorInterface", attrs)


def keyboard_kind_attributes(v, tag):
    if v == 6:
        limits = {"keyWidth": 3, "keyHeight": 3, "degreesLineOffset": 0, "semitonesLineOffset": 5, "cvNumVoice": 0}
    else:
        limits = {"keyWidth": 3, "keyHeight": 3, "degreesLineOffset": 1, "semitonesLineOffset": 5, "cvNumVoice": 1}
    attrs = {"keyWidth": limits["keyWidth"], "keyHeight": limits["keyHeight"],
             "degreesLineOffset": limits["degreesLineOffset"], "semitonesLineOffset": limits["semitonesLineOffset"],
             "startNote": 48, "octaveFixed": 0, "chromaNotesShown": 1, "mpeEnabled": 1, "mpeMasterChannel": 0,
             "cvNumVoice": limits["cvNumVoice"]}
    return N(tag, attrs,
             N("Scale", {"name": 2741}),
             glissando_v4(),
             N("CC74Tune", {"initialValue": 64, "gesture": 1},
               N("CCAttributesBase", {"tracking": 0, "filter": 0, "minValue": 0, "maxValue": 127,
                                      "intensity": 128, "smoothing": 0})),
             key_styles(v),
             arpeggiator(v))


def keyboard(v, rect, kind_tag, kind_code, channel):
    if kind_tag == "PixelCanvasAttributes":
        glissando = glissando_v4() if v == 6 else glissando_v3()
        kind = N("PixelCanvasAttributes", {"octaveFixed": 0, "mpeEnabled": 0, "mpeMasterChannel": 0}, glissando)
    else:
        kind = keyboard_kind_attributes(v, kind_tag if v == 6 else "KeyboardAttributes")
    attrs = {} if v == 6 else {"type": kind_code}
    return N("Keyboard", attrs,
             animations(),
             geometry(*rect),
             key_attributes(v, channel),
             N("KeyboardUnionInterface", {}, kind))


# --- layouts and projects ----------------------------------------------------

def full_layout(v, unique_id):
    items = [
        keyboard(v, (0, 0, 12, 6), "ChromaKeyboardAttributes", 0, 0),
        keyboard(v, (12, 0, 12, 6), "IsoKeyboardAttributes", 1, 1),
        keyboard(v, (24, 0, 12, 6), "DrumpadKeyboardAttributes", 3, 2),
        keyboard(v, (0, 6, 12, 6), "SequencerKeyboardAttributes", 2, 3),
        keyboard(v, (12, 6, 6, 6), "PixelCanvasAttributes", 4, 4),
        grid_element(v, (36, 0, 3, 3), key_attributes(v, 5), 0),
        grid_element(v, (39, 0, 3, 3), button_attributes(v, 0, button_note()), 10),
        grid_element(v, (36, 3, 3, 3), button_attributes(v, 1, button_cc()), 10),
        grid_element(v, (39, 3, 3, 3), button_attributes(v, 2, button_pc()), 10),
        grid_element(v, (36, 6, 3, 3), button_attributes(v, 3, button_cv()), 10),
        grid_element(v, (0, 12, 3, 12), fader_1d(), 20),
        grid_element(v, (3, 12, 9, 9), fader_2d(), 21),
        grid_element(v, (12, 12, 8, 8), session_grid(), 100),
        grid_element(v, (20, 12, 10, 10), api_zone(), 200),
    ]
    if v == 6:
        items.append(grid_element(v, (39, 6, 3, 3), N("Empty"), 0))
        items.append(grid_element(v, (30, 12, 3, 3), button_attributes(v, 0, N("Empty")), 10))
    items += [
        footswitch(v, 4, expression_pedal()),
        footswitch(v, 5, N("FootswitchDisabledPedalAttributes")),
        version("VersionOvraData", v),
    ]
    return N("Layout", {"uniqueID": unique_id}, *items)


def small_layout(v, slot):
    actions = [(0, button_note()), (1, button_cc()), (2, button_pc()), (3, button_cv())]
    kind, action = actions[slot % 4]
    items = [footswitch(v, kind, action)]
    if slot % 2 == 0:
        items.insert(0, grid_element(v, (slot, slot, 4, 4), button_attributes(v, kind, action), 10))
    items.append(version("VersionOvraData", v))
    return N("Layout", {"uniqueID": 1000 + slot}, *items)


def layout_root(v, name, layout):
    return N("OvraVekLayout", {"name": name},
             version("VersionOvraVek", 1),
             N("Revisions", {},
               N("LayoutTag", {"revision": 0, "tagName": "", "date": "2026-12-16"}, layout)))


def project(v, name):
    slots = [layout_root(v, "Everything", full_layout(v, 4294967295))]
    slots += [layout_root(v, "Slot %d" % (i + 1), small_layout(v, i)) for i in range(1, 8)]
    return N("OvraVekProject", {"name": name, "selectedLayouts": 255, "uniqueID": 12345},
             version("VersionOvraData", v),
             N("ProjectLayouts", {}, *slots))


# --- invalid variants of the current project ---------------------------------

def find_first(node, tag):
    if node.tag == tag:
        return node
    for c in node.children:
        found = find_first(c, tag)
        if found is not None:
            return found
    return None


def set_attr(node, key, value):
    node.attrs = [(k, value if k == key else v) for k, v in node.attrs]


def drop_attr(node, key):
    node.attrs = [(k, v) for k, v in node.attrs if k != key]


def one_element_layout(element):
    return layout_root(6, "Broken", N("Layout", {"uniqueID": 1}, element, version("VersionOvraData", 6)))


def invalid_variants():
    variants = {}

    k = keyboard(6, (0, 0, 12, 6), "IsoKeyboardAttributes", 1, 0)
    set_attr(find_first(k, "IsoKeyboardAttributes"), "keyWidth", 0)
    variants["layout_v6_key_width_zero.ovk"] = one_element_layout(k)

    k = keyboard(6, (0, 0, 12, 6), "IsoKeyboardAttributes", 1, 0)
    find_first(k, "IsoKeyboardAttributes").tag = "KeyboardAttributes"
    variants["layout_v6_old_keyboard_node.ovk"] = one_element_layout(k)

    k = keyboard(6, (0, 0, 12, 6), "ChromaKeyboardAttributes", 0, 0)
    drop_attr(find_first(k, "ArpeggiatorInterface"), "disabled")
    variants["layout_v6_arpeggiator_without_disabled.ovk"] = one_element_layout(k)

    k = keyboard(6, (0, 0, 12, 6), "DrumpadKeyboardAttributes", 3, 0)
    k.children = [c for c in k.children if c.tag != "KeyAttributes"]
    variants["layout_v6_keyboard_without_key_attributes.ovk"] = one_element_layout(k)

    g = grid_element(6, (20, 12, 10, 10), api_zone(), 200)
    find_first(g, "GridElementAttribute").children.append(N("Empty"))
    variants["layout_v6_attribute_with_two_children.ovk"] = one_element_layout(g)

    g = grid_element(6, (20, 12, 10, 10), api_zone(), 200)
    find_first(g, "GridElementAttribute").attrs.append(("type", 200))
    variants["layout_v6_attribute_with_type.ovk"] = one_element_layout(g)

    g = grid_element(6, (12, 12, 8, 8), session_grid(), 100)
    find_first(g, "Geometry").children.append(N("Empty"))
    variants["layout_v6_geometry_with_child.ovk"] = one_element_layout(g)

    p = N("OvraVekProject", {"name": "Broken", "selectedLayouts": 1, "uniqueID": 4294967296},
          version("VersionOvraData", 6),
          N("ProjectLayouts", {}, layout_root(6, "Slot 1", small_layout(6, 1))))
    variants["project_v6_unique_id_too_large.ovproj"] = p

    return variants


def write(path, node):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', ""]
    node.write(out)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(here, "project_v6_valid.ovproj"), project(6, "Every element"))
    write(os.path.join(here, "project_v5_valid.ovproj"), project(5, "Every element"))
    write(os.path.join(here, "project_v4_valid.ovproj"), project(4, "Every element"))
    write(os.path.join(here, "layout_v6_valid.ovk"), layout_root(6, "Everything", full_layout(6, 77)))
    for name, node in invalid_variants().items():
        write(os.path.join(here, name), node)


if __name__ == "__main__":
    main()
