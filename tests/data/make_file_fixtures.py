#!/usr/bin/env python3
"""Writes the small project and layout files of the file loading tests.

Run from this directory: python3 make_file_fixtures.py
The output is committed; rerun only when the fixtures have to change.
Each file differs from a valid version-6 file in the one point its name says.
"""

HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n\n'


def version(tag, major, commit="1087fd0d", app=False):
    commit_attr = '' if commit is None else ' commit="%s"' % commit
    return '<%s prefix="86" major="%d" minor="%d" patch="%d"%s/>' % (
        tag, major, 6 if app else 0, 3 if app else 0, commit_attr)


def layout_root(name, unique_ids, indent="", major=6):
    tags = []
    for rev, uid in enumerate(unique_ids, start=1):
        tags.append(
            indent + '    <LayoutTag revision="%d" tagName="" date="2026-12-17T02:00:00.000+00:00">\n' % rev
            + indent + '      <Layout uniqueID="%d">\n' % uid
            + indent + '        <Footswitch midiChannel="0" midiGroup="0" latched="0">\n'
            + indent + '          <MidiOutputDest usbDevice="1" usbHost="0" midiA="0" midiB="0"/>\n'
            + indent + '          <FootswitchAttributesUnion>\n'
            + indent + '            <FootswitchDisabledPedalAttributes/>\n'
            + indent + '          </FootswitchAttributesUnion>\n'
            + indent + '        </Footswitch>\n'
            + indent + '        ' + version("VersionOvraData", major) + '\n'
            + indent + '      </Layout>\n'
            + indent + '    </LayoutTag>\n')
    return (indent + '<OvraVekLayout name="%s">\n' % name
            + indent + '  ' + version("VersionOvraVek", 1, "5900cb21", app=True) + '\n'
            + indent + '  <Revisions>\n' + "".join(tags) + indent + '  </Revisions>\n'
            + indent + '</OvraVekLayout>\n')


def project(name, root_version=True, layouts_first=False, major=6, commit="1087fd0d", first_layout_major=6):
    slots = "".join(layout_root("Layout_%d" % (i + 1), [100 + i], "    ",
                                first_layout_major if i == 0 else 6) for i in range(8))
    layouts = '  <ProjectLayouts>\n' + slots + '  </ProjectLayouts>\n'
    ver = ('  ' + version("VersionOvraData", major, commit) + '\n') if root_version else ''
    body = (layouts + ver) if layouts_first else (ver + layouts)
    return HEADER + '<OvraVekProject name="%s" selectedLayouts="255" uniqueID="77">\n' % name + body + '</OvraVekProject>\n'


def write(path, text):
    with open(path, "w", newline="\n") as f:
        f.write(text)


write("project_v6_small.ovproj", project("Small"))
write("project_v6_capitals.OVPROJ", project("Capitals"))
write("project_v6_layouts_before_version.ovproj", project("Layouts first", layouts_first=True))
write("project_schema_7.ovproj", project("Seven", major=7, first_layout_major=7))
write("project_v6_commit_missing.ovproj", project("No commit", commit=None))
write("project_version_only_in_first_layout.ovproj", project("No root version", root_version=False))
write("layout_v6_two_revisions.ovk", HEADER + layout_root("Two revisions", [11, 22]))
write("not_xml.ovproj", "This is a project file, but not in XML.\n")
