#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <model/version.h>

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
    /** A successful read; keyboardsLeftOut counts the keyboards the version-6
        tree could not hold, which the conversion dropped. */
    FileLoadResult (juce::ValueTree tree, int keyboardsLeftOut = 0);
    FileLoadResult (FileLoadError error);

    bool wasOk() const noexcept { return std::holds_alternative<juce::ValueTree> (content); }
    /** The version-6 tree; an invalid tree after a failure. */
    juce::ValueTree getTree() const;
    /** The error; nothing after a success. */
    std::optional<FileLoadError> getError() const;
    int getNumKeyboardsLeftOut() const noexcept { return keyboardsLeftOut; }

private:
    std::variant<juce::ValueTree, FileLoadError> content;
    int keyboardsLeftOut = 0;
};

/** Reading and writing of project (".ovproj") and layout (".ovk") files.

    A file is the XML form of a value tree. Files of every schema version the
    program ever wrote are read: the schema version is the major number of
    the first "VersionOvraData" below the root; the tree is validated against
    that version and converted to version 6. Nothing here throws: every
    problem ends in a FileLoadError, and the file is never touched. */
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
    invalid tree. A version-6 tree is returned as it is. */
juce::ValueTree convertProjectToLatest (const juce::ValueTree& tree, const data_structure::v1::Version& version);

/** A new version-6 layout root from the first revision of a layout root of
    the given version (any version, 6 included), or an invalid tree. */
juce::ValueTree convertLayoutToLatest (const juce::ValueTree& tree, const data_structure::v1::Version& version);

/** 1 for ".ovproj", 0 for ".ovk", 2 for anything else (compared exactly). */
int getFileType (const juce::File& file);

bool validateLayoutFileExtension (const juce::File& file);

/** Writes the tree as XML in the default text format to a temporary file
    beside the target and then replaces the target. False when anything
    failed; the target is then left as it was. */
bool writeTreeToFile (const juce::ValueTree& tree, const juce::File& file);
} // namespace file_handler
