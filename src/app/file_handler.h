#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <model/version.h>
#include <tree/LoadReport.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

/** Why a project or layout file could not be read. */
enum class FileLoadError
{
    wrongExtension = 0, ///< not the extension of its kind of file
    fileMissing = 1, ///< no such file
    invalidFile = 2 ///< not XML, no usable version, an unknown schema version, failed validation or conversion
};

/** The outcome of reading a project or layout file: a valid version-6 tree,
    or the reason it could not be read. */
class FileLoadResult final
{
public:
    /** A successful read of a file of the given schema version; leftOut
        counts what the version-6 tree could not hold and the reading left out. */
    FileLoadResult (juce::ValueTree tree, LoadReport leftOut = {}, int schemaVersion = currentSchemaVersion);
    FileLoadResult (FileLoadError error);

    /** The schema version the program writes. */
    static constexpr int currentSchemaVersion = 6;

    bool wasOk() const noexcept { return std::holds_alternative<juce::ValueTree> (content); }
    /** The version-6 tree; an invalid tree after a failure. */
    juce::ValueTree getTree() const;
    /** The error; nothing after a success. */
    std::optional<FileLoadError> getError() const;
    /** What the reading left out; nothing after a failure. */
    const LoadReport& getLeftOut() const noexcept { return leftOut; }
    /** The schema version of the file read. */
    int getSchemaVersion() const noexcept { return schemaVersion; }
    /** True for a file of an older schema version, whose tree was converted:
        writing the tree back would replace the file with another format. */
    bool wasConverted() const noexcept { return wasOk() && schemaVersion != currentSchemaVersion; }

private:
    std::variant<juce::ValueTree, FileLoadError> content;
    LoadReport leftOut;
    int schemaVersion = currentSchemaVersion;
};

/** Reading and writing of project (".ovproj") and layout (".ovk") files.

    A file is the XML form of a value tree. Files of every schema version the
    program ever wrote are read: the schema version is the major number of
    the first "VersionOvraData" below the root; the tree is validated against
    that version and converted to version 6; a value beyond what the
    controller keeps for its setting (files accept more for a few settings)
    is set to the nearest value kept. Nothing here throws or shows anything:
    every problem ends in a FileLoadError, what a conversion left out or
    changed comes back in the result for the caller to tell, and the file is
    never touched. A version-6 project must hold exactly eight layouts. */
namespace file_handler
{
inline const juce::String projectExtension { ".ovproj" };
inline const juce::String layoutExtension { ".ovk" };

FileLoadResult loadProjectFile (const juce::File& file);
FileLoadResult loadProjectTree (const juce::ValueTree& tree);
FileLoadResult loadLayoutFile (const juce::File& file);
FileLoadResult loadLayoutTree (const juce::ValueTree& tree);

/** The tree of the file's XML; an invalid tree when the file is missing or
    is not XML. Entities that point outside the file are never followed. */
juce::ValueTree parseXMLFromFile (const juce::File& file);

/** The first "VersionOvraData" below the root, depth first in child order
    (the root itself is not tested); an invalid tree when there is none. */
juce::ValueTree findVersionTree (const juce::ValueTree& tree);

/** The version-6 project tree of a project tree of the given version, or an
    invalid tree. A version-6 tree is returned as it is, unless it holds
    values beyond what the controller keeps for their settings: then a copy
    with each of them set to the nearest value kept. */
juce::ValueTree convertProjectToLatest (const juce::ValueTree& tree, const data_structure::v1::Version& version);

/** A new version-6 layout root from the first revision of a layout root of
    the given version (any version, 6 included), or an invalid tree. */
juce::ValueTree convertLayoutToLatest (const juce::ValueTree& tree, const data_structure::v1::Version& version);

/** The "Layout" of the first "LayoutTag" of a layout root; the node names are
    the same in every schema version. */
juce::ValueTree firstRevisionContent (const juce::ValueTree& root);

/** 1 for ".ovproj", 0 for ".ovk", 2 for anything else (compared exactly). */
int getFileType (const juce::File& file);

bool validateLayoutFileExtension (const juce::File& file);

/** How a save ended. */
enum class WriteResult
{
    written,
    failed, ///< nothing was written; the target is as it was
    ownerNotKept ///< refused, the target as it was: the new file could not keep the old one's owner and group
};

/** Writes the tree as XML in the default text format to a temporary file
    beside the target and replaces the target with it in one step, only once
    the temporary file reads back as every byte of the text (a full disk cuts
    a write short). The file replaced is the one the path opens: links are
    followed as the system follows them, each link's text read as a path from
    the real folder the link lies in, and the links stay.

    The temporary file is made anew under a name of its own and readable by
    its owner only until its bytes are checked; every later step reaches it
    through its descriptor, and it is moved over the target by its name in
    the target's folder only while that name is still the file itself. A
    link or file another program puts under that name is never written,
    changed or moved over the target: the save fails.

    Over an old file, the new one takes its owner and group, its extended
    attributes and access list, and its mode, so it ends with the old one's
    mode and access list exactly: where the system does not let the new file
    keep the owner and group, the save is refused with ownerNotKept, as it
    would take the file from its owner; an access list that cannot be copied
    fails the save; an attribute the system does not let the program set, or
    read, is left out. A new file takes what the system gives any new file
    in its folder: the access list made from the folder's default list, or
    the mode 0666 less the umask. A folder at the target, or a file the user
    may not write, is never replaced. On anything but written the target is
    left as it was and no temporary file of this save remains. */
WriteResult writeTreeToFile (const juce::ValueTree& tree, const juce::File& file);

/** The alert that tells why a save of the file, which ended with the result
    (anything but written), saved nothing. */
juce::String saveFailureText (WriteResult result, const juce::File& file);

/** Sets an extended attribute of the new file a save writes, through its
    descriptor, as the system's fsetxattr does: 0, or -1 with errno set.
    Saves use the system call; tests put in one that fails, or that meddles
    with the folder, to see what a save does then. */
using AttributeSetter = std::function<int (int descriptor, const char* name, const void* value, std::size_t size)>;

/** Puts another attribute setter in place for its lifetime, and the one
    before it back afterwards. Message thread only. */
class ScopedAttributeSetter final
{
public:
    explicit ScopedAttributeSetter (AttributeSetter replacement);
    ~ScopedAttributeSetter();

private:
    AttributeSetter previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedAttributeSetter)
};
} // namespace file_handler
