#!/usr/bin/env python3
"""Generates ValueTreeStruct_vN.h / .cpp from the schema tables in schema/vN.schema.

Run from any folder:  python3 src/tree/gen_schema.py [output-folder]
The output folder defaults to generated/ beside this script; nothing outside
it is written, and only the ValueTreeStruct_vN files are. The generated files
are committed; edit the tables (or this script) and run it again instead of
editing them by hand. The output is laid out by this script alone (no external
formatter), so it is the same on every machine. The table format is described
at the top of schema/v2.schema.
"""

import os
import re
import shlex
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA_DIR = os.path.join(HERE, "schema")
DEFAULT_OUTPUT_DIR = os.path.join(HERE, "generated")

# Enumerations of the data model and the header that declares each.
ENUM_HEADERS = {
    "data_structure::v1::Geometry::Orientation": "model/geometry.h",
    "data_structure::v1::AnimationEvent::Shape": "model/geometry.h",
    "data_structure::v1::AnimationEvent::Coloring": "model/geometry.h",
    "data_structure::v1::Scale::Name": "model/scale.h",
    "data_structure::v1::Note::Root": "model/midi_attributes.h",
    "data_structure::v1::PressureTune::Filter": "model/midi_attributes.h",
    "data_structure::v1::CCAttributesBase::Tracking": "model/midi_attributes.h",
    "data_structure::v1::CCAttributesBase::Filter": "model/midi_attributes.h",
    "data_structure::v1::CC74Tune::Gesture": "model/midi_attributes.h",
    "data_structure::v1::VibratoTune::Style": "model/midi_attributes.h",
    "data_structure::v1::GridElement::AbletonLaunchPadAttributes::Position": "model/grid_element.h",
    "data_structure::v1::GridElement::AbletonLaunchPadAttributes::ZoomLevel": "model/grid_element.h",
    "data_structure::v1::Keyboard::MPEMasterChannel": "model/keyboard.h",
    "data_structure::v4::GlissandoTune::eTuneLocation": "model/midi_attributes.h",
    "data_structure::v4::Arpeggiator::eRate": "model/midi_attributes.h",
    "data_structure::v4::Arpeggiator::eStyle": "model/midi_attributes.h",
    "data_structure::v4::GridElement::ButtonAttributes::eType": "model/grid_element.h",
    "data_structure::v4::Footswitch::eType": "model/non_visible_element.h",
    "data_structure::v5::PressureTune::ePressureType": "model/midi_attributes.h",
    "data_structure::v5::PressureTune::Tracking": "model/midi_attributes.h",
    "data_structure::v1::PressureTune::Tracking": "model/midi_attributes.h",
    "data_structure::v1::GlissandoTune::Filter": "model/midi_attributes.h",
    "data_structure::v1::GlissandoTune::Style": "model/midi_attributes.h",
    "data_structure::v1::GridElement::Type": "model/grid_element.h",
    "data_structure::v1::Keyboard::Type": "model/keyboard.h",
    "data_structure::v1::Style::Type": "model/style.h",
    "data_structure::v3::GridElement::Type": "model/legacy_records.h",
    "data_structure::v3::Keyboard::Type": "model/legacy_records.h",
    "data_structure::v4::GridElement::Type": "model/grid_element.h",
    "data_structure::v4::Keyboard::Type": "model/legacy_records.h",
    "data_structure::v4::Project::eClockSource": "model/project_records.h",
}

INT_TYPES = {
    "u8": "std::uint8_t",
    "s8": "std::int8_t",
    "u16": "std::uint16_t",
    "s16": "std::int16_t",
    "u32": "std::uint32_t",
    "u64": "std::uint64_t",
}

ENUM_WIDTHS = {"u8": "std::uint8_t", "u16": "std::uint16_t", "bool": "bool"}

KINDS = {"record": "Record", "oneof": "OneOf", "list": "List"}

class Desc:
    def __init__(self, owner, member, ident, vtype, lo, hi, description, default=None, accepted=None):
        self.owner, self.member, self.ident, self.vtype = owner, member, ident, vtype
        self.lo, self.hi, self.description, self.default = lo, hi, description, default
        self.accepted = accepted

    def enum_name(self):
        return self.vtype.split(":", 2)[2] if self.vtype.startswith("enum:") else None

    def value_type(self):
        if self.vtype in INT_TYPES:
            return INT_TYPES[self.vtype]
        if self.vtype in ("bool", "optbool"):
            return "bool"
        if self.vtype.startswith("enum:"):
            _, width, name = self.vtype.split(":", 2)
            if name not in ENUM_HEADERS:
                raise KeyError("enumeration %s: add its header to ENUM_HEADERS" % name)
            return name
        raise ValueError(self.vtype)

    def cpp_type(self):
        if self.vtype == "text":
            return "PropertyHolderString"
        if self.vtype == "optbool":
            return "OptionalPropertyHolder<bool>"
        if self.accepted:
            return "FieldRangePropertyHolder<%s>" % self.value_type()
        return "PropertyHolder<%s>" % self.value_type()

    def literal(self, value):
        name = self.enum_name()
        if name:
            return "%s (%s)" % (self.value_type(), value)
        if self.vtype in ("bool", "optbool") or self.vtype.startswith("enum:bool:"):
            base = "true" if int(value) else "false"
        elif self.vtype in ("u32",):
            base = value + "u"
        elif self.vtype in ("u64",):
            base = value + "ull"
        else:
            base = value
        return base

    def definition(self):
        text = '"%s"' % self.description
        if self.vtype == "text":
            return '%s %s::%s ("%s", %s);' % (self.cpp_type(), self.owner, self.member, self.ident, text)
        args = [self.literal(self.lo), self.literal(self.hi)]
        if self.accepted:
            args += [self.literal(v) for v in self.accepted]
        args.append(text)
        if self.vtype == "optbool":
            args.append(self.literal(self.default))
        return '%s %s::%s ("%s", %s);' % (self.cpp_type(), self.owner, self.member, self.ident, ", ".join(args))


class Node:
    def __init__(self, name, type_name, kind, props, children):
        self.name, self.type_name, self.kind = name, type_name, kind
        self.props, self.children = props, children
        shared = [entry[1:] for entry in props + children if entry.startswith("@")]
        self.holder = shared[0] if shared else None
        self.props = [] if self.props and self.props[0].startswith("@") else self.props
        self.children = [] if self.children and self.children[0].startswith("@") else self.children


class Version:
    def __init__(self, path):
        self.descs, self.nodes, self.list_refs = [], [], []
        self.holder_children = {}
        self.includes, self.wraps, self.methods = [], {}, {}
        self.ns = None
        with open(path, encoding="utf-8") as f:
            for raw in f:
                line = raw.split("#", 1)[0].strip() if not raw.lstrip().startswith("#") else ""
                if not line:
                    continue
                word, rest = line.split(None, 1)
                if word == "namespace":
                    self.ns = rest.strip()
                elif word == "desc":
                    t = shlex.split(rest)
                    default = None
                    if "default" in t:
                        k = t.index("default")
                        default = t[k + 1]
                        del t[k:k + 2]
                    accepted = None
                    if "accepts" in t:
                        k = t.index("accepts")
                        accepted = (t[k + 1], t[k + 2])
                        del t[k:k + 3]
                    owner, member, ident, vtype = t[:4]
                    if vtype == "text":
                        lo = hi = None
                        description = t[4] if len(t) > 4 else ident
                    else:
                        lo, hi = t[4], t[5]
                        description = t[6] if len(t) > 6 else ident
                    self.descs.append(Desc(owner, member, ident, vtype, lo, hi, description, default, accepted))
                elif word == "node":
                    head, props, children = [p.strip() for p in rest.split("|")]
                    name, type_name, kind = shlex.split(head)
                    self.nodes.append(Node(name, type_name, KINDS[kind],
                                           [] if props == "-" else props.split(),
                                           [] if children == "-" else children.split()))
                elif word == "holder":
                    name, children = [p.strip() for p in rest.split("|")]
                    self.holder_children[name] = children.split()
                elif word == "list":
                    self.list_refs += rest.split()
                elif word == "include":
                    self.includes.append(rest.strip())
                elif word == "wrap":
                    t = rest.split()
                    self.wraps[t[0]] = [tuple(m.split(":", 1)) for m in t[1:]]
                elif word == "method":
                    name, declaration = rest.split(None, 1)
                    self.methods.setdefault(name, []).append(declaration.strip())
                else:
                    raise ValueError("unknown line: " + raw)
        if not self.list_refs:
            self.list_refs = [n.name for n in self.nodes]

    def holders(self):
        node_names = {n.name for n in self.nodes}
        seen = []
        for owner in [d.owner for d in self.descs] + list(self.holder_children):
            if owner not in node_names and owner not in seen:
                seen.append(owner)
        return seen

    def descs_of(self, owner):
        return [d for d in self.descs if d.owner == owner]


def resolve(versions, version, ref):
    """(namespace, Node) of a list entry."""
    ns, name = (ref.split("::") if "::" in ref else (version.ns, ref))
    for n in versions[ns].nodes:
        if n.name == name:
            return ns, n
    raise KeyError(ref)


def qualified(version, ns, name):
    return name if ns == version.ns else "%s::%s" % (ns, name)


HEADER_NOTE = "// Generated by gen_schema.py from schema/%s.schema: edit the table and regenerate.\n"


def generate(versions, version, output_dir):
    entries = [resolve(versions, version, r) for r in version.list_refs]
    by_type = {}
    for ns, n in entries:
        by_type.setdefault(n.type_name, (ns, n))
    other_ns = sorted({ns for ns, _ in entries if ns != version.ns})
    enums = sorted({d.enum_name() for d in version.descs if d.enum_name() in ENUM_HEADERS})

    h = [HEADER_NOTE % version.ns, "#pragma once\n", '#include "BaseTreeInterface.h"', '#include "PropertyHolder.h"']
    h += ['#include "ValueTreeStruct_%s.h"' % ns for ns in other_ns]
    h += sorted({"#include <%s>" % ENUM_HEADERS[e] for e in enums} | {"#include %s" % i for i in version.includes})
    h += ["", "#include <cstdint>", "#include <vector>", "", "namespace vt_struct::%s" % version.ns, "{",
          "struct Descriptor;", ""]

    def members(owner):
        out = []
        for d in version.descs_of(owner):
            out.append("    static %s %s;" % (d.cpp_type(), d.member))
        return out

    for holder in version.holders():
        h += ["/** Descriptors shared by several node classes; not a node class itself. */",
              "class %s" % holder, "{", "public:"]
        h += members(holder)
        if version.descs_of(holder):
            h += ["", "    static void polulatePropArray (std::vector<PropertyHolderBase*>& array);"]
        if holder in version.holder_children:
            h += ["", "    static void polulateSubtreeIdentifierArray (std::vector<juce::Identifier>& array);"]
        if holder in version.methods:
            h.append("")
            h += method_lines(version.methods[holder])
        h += ["};", ""]

    c = [HEADER_NOTE % version.ns, '#include "ValueTreeStruct_%s.h"\n' % version.ns,
         "namespace vt_struct::%s" % version.ns, "{", "// Descriptor objects, in the order of their construction."]
    c += [d.definition() for d in version.descs]
    c.append("")

    def child_lines(children):
        out = []
        for child in children:
            ns, cn = by_type[child]
            out.append("    array.push_back (%s::treeIdentifer());" % qualified(version, ns, cn.name))
        return out

    for holder in version.holders():
        if version.descs_of(holder):
            c += ["void %s::polulatePropArray (std::vector<PropertyHolderBase*>& array)" % holder, "{"]
            c += ["    array.push_back (&%s);" % d.member for d in version.descs_of(holder)]
            c += ["}", ""]
        if holder in version.holder_children:
            c += ["void %s::polulateSubtreeIdentifierArray (std::vector<juce::Identifier>& array)" % holder, "{"]
            c += child_lines(version.holder_children[holder])
            c += ["}", ""]

    for n in version.nodes:
        bases = ["public BaseTreeInterface<%s, Descriptor, BaseTreeType::%s>" % (n.name, n.kind)]
        if n.holder:
            bases.append("public %s" % n.holder)
        h += ["class %s final : %s" % (n.name, "\n    , ".join(bases)), "{", "public:",
              '    static constexpr const char* typeName = "%s";' % n.type_name]
        own = version.descs_of(n.name)
        if own:
            h.append("")
            h += members(n.name)
        if n.props and not n.holder:
            h += ["", "    static void polulatePropArray (std::vector<PropertyHolderBase*>& array);"]
            c += ["void %s::polulatePropArray (std::vector<PropertyHolderBase*>& array)" % n.name, "{"]
            for p in n.props:
                match = [d for d in own if d.ident == p]
                if len(match) != 1:
                    raise KeyError("%s: property %s" % (n.name, p))
                c.append("    array.push_back (&%s);" % match[0].member)
            c += ["}", ""]
        if n.children:
            fn = "polulateSubtreeIdentifierArray" if len(n.children) >= 3 else "appendSubtreeIdentifiers"
            h += ["", "    static void %s (std::vector<juce::Identifier>& array);" % fn]
            c += ["void %s::%s (std::vector<juce::Identifier>& array)" % (n.name, fn), "{"]
            c += child_lines(n.children)
            c += ["}", ""]
        if n.name in version.wraps:
            # A wrapper over one node: its handle, then the first child of each
            # cached type, found once when the wrapper is built.
            cached = version.wraps[n.name]
            if cached:
                note = ["    /** Wraps the node and caches its first child of each type below; a",
                        "        missing child leaves its member empty. The node is not validated. */"]
            else:
                note = ["    /** Wraps the node; the handle may be empty. */"]
            h += [""] + note + ["    explicit %s (juce::ValueTree node = {});" % n.name, "",
                                "    juce::ValueTree tree;"]
            h += ["    %s %s;" % (cls, member) for member, cls in cached]
            c += ["%s::%s (juce::ValueTree node)" % (n.name, n.name), "    : tree (std::move (node))"]
            c += ["    , %s (tree.getChildWithName (%s::treeIdentifer()))" % (member, cls) for member, cls in cached]
            c += ["{", "}", ""]
        if n.name in version.methods:
            h.append("")
            h += method_lines(version.methods[n.name])
        h += ["};", ""]

    h += ["/** The type list of this schema version, in dispatch order. */", "// clang-format off",
          "struct Descriptor : TreeTypeList<"]
    h += [",\n".join("    %s" % qualified(version, ns, n.name) for ns, n in entries) + ">", "{", "};",
          "// clang-format on", ""]
    h += ["/** Every descriptor object of this version, in the order of construction. */",
          "const std::vector<PropertyHolderBase*>& descriptorObjects();", "} // namespace vt_struct::%s" % version.ns]

    c += ["const std::vector<PropertyHolderBase*>& descriptorObjects()", "{",
          "    static const std::vector<PropertyHolderBase*> objects {"]
    c += [",\n".join("        &%s::%s" % (d.owner, d.member) for d in version.descs)]
    c += ["    };", "", "    return objects;", "}", "} // namespace vt_struct::%s" % version.ns]

    for ext, lines in (("h", h), ("cpp", c)):
        path = os.path.join(output_dir, "ValueTreeStruct_%s.%s" % (version.ns, ext))
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


def method_lines(declarations):
    """Member declarations at class indent; a template head stands on its own line."""
    out = []
    for declaration in declarations:
        head = re.match(r"(template <[^>]*>) (.*)", declaration)
        out += ["    %s" % part for part in (head.groups() if head else (declaration,))]
    return out


def main(argv):
    if len(argv) > 2:
        sys.stderr.write("usage: gen_schema.py [output-folder]\n")
        return 2
    output_dir = os.path.abspath(argv[1]) if len(argv) == 2 else DEFAULT_OUTPUT_DIR
    os.makedirs(output_dir, exist_ok=True)
    versions = {}
    for name in sorted(os.listdir(SCHEMA_DIR)):
        if re.fullmatch(r"v\d+\.schema", name):
            v = Version(os.path.join(SCHEMA_DIR, name))
            versions[v.ns] = v
    for v in versions.values():
        generate(versions, v, output_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
