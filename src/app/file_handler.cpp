#include "app/file_handler.h"

#include "app/TextTables.h"

#include <model/layout.h>
#include <model/project_records.h>
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v1.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v5.h>
#include <tree/ValueTreeStruct_v6.h>
#include <tree/legacy_tree_reader.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#if ! JUCE_WINDOWS
    #include <fcntl.h>
    #include <sys/stat.h>
    #include <unistd.h>
#endif

#if JUCE_LINUX
    #include <stdio.h> // renameat2
    #include <sys/xattr.h>
#endif

FileLoadResult::FileLoadResult (juce::ValueTree tree, LoadReport report, int version)
    : content (std::move (tree)), leftOut (report), schemaVersion (version)
{
}

FileLoadResult::FileLoadResult (FileLoadError error)
    : content (error)
{
}

juce::ValueTree FileLoadResult::getTree() const
{
    if (const auto* tree = std::get_if<juce::ValueTree> (&content))
        return *tree;

    return {};
}

std::optional<FileLoadError> FileLoadResult::getError() const
{
    if (const auto* error = std::get_if<FileLoadError> (&content))
        return *error;

    return std::nullopt;
}

namespace
{
namespace v6 = vt_struct::v6;

constexpr int numProjectSlots = static_cast<int> (data_structure::v5::Project::kNumLayouts);

/** A converted tree and what it had to leave out. */
struct Converted
{
    juce::ValueTree tree;
    LoadReport leftOut;
};

bool isValidProjectOfVersion (const juce::ValueTree& tree, int major)
{
    switch (major)
    {
        case 2:
            return vt_struct::v2::OvraVekProjectInterface::checkTreeValid (tree);
        case 3:
            return vt_struct::v3::OvraVekProjectInterface::checkTreeValid (tree);
        case 4:
            return vt_struct::v4::OvraVekProjectInterface::checkTreeValid (tree);
        case 5:
            return vt_struct::v5::OvraVekProjectInterface::checkTreeValid (tree);
        case 6:
            // The list itself takes any number of layouts; the project has eight slots.
            return v6::OvraVekProjectInterface::checkTreeValid (tree)
                   && tree.getChildWithName (v6::ProjectLayoutsInterface::treeIdentifer()).getNumChildren() == numProjectSlots;
        default:
            return false;
    }
}

bool isValidLayoutOfVersion (const juce::ValueTree& tree, int major)
{
    switch (major)
    {
        case 1:
            return vt_struct::v1::OvraVekLayoutInterface::checkTreeValid (tree);
        case 2:
            return vt_struct::v2::OvraVekLayoutInterface::checkTreeValid (tree);
        case 3:
            return vt_struct::v3::OvraVekLayoutInterface::checkTreeValid (tree);
        case 4:
            return vt_struct::v4::OvraVekLayoutInterface::checkTreeValid (tree);
        case 5:
            return vt_struct::v5::OvraVekLayoutInterface::checkTreeValid (tree);
        case 6:
            return v6::OvraVekLayoutInterface::checkTreeValid (tree);
        default:
            return false;
    }
}

/** The version of the tree: all 0xFF, then read from its first version node. */
data_structure::v1::Version readVersion (const juce::ValueTree& tree)
{
    auto version = data_structure::v1::Version::empty();
    const auto node = file_handler::findVersionTree (tree);

    if (node.isValid())
        vt_struct::v2::VersionOvraDataInterface::createDataStruct (node, version);

    return version;
}

/** Runs a conversion step; a reader or writer that throws gives an invalid tree. */
template <typename Step>
Converted guarded (Step&& step)
{
    try
    {
        return step();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

/** A version-6 tree as it is when every value lies in its descriptor's
    range; otherwise a copy in which each value beyond what the controller
    keeps is set to the nearest value it keeps, counted in the report. */
Converted limitedToRanges (const juce::ValueTree& tree)
{
    Converted result { tree, {} };
    result.leftOut.valuesBeyondController = LayoutUtils::countValuesOutsideRanges (tree);

    if (result.leftOut.valuesBeyondController > 0)
    {
        result.tree = tree.createCopy();
        LayoutUtils::limitValuesToRanges (result.tree);
    }

    return result;
}

/** True for a keyboard of a kind the layout record cannot hold (the pixel
    canvas), which the layout conversion leaves out. */
bool isKeyboardWithoutKind (const juce::ValueTree& node)
{
    if (! node.hasType (v6::KeyboardInterface::treeIdentifer()))
        return false;

    const auto kind = node.getChildWithName (v6::KeyboardUnionInterface::treeIdentifer()).getChild (0);

    for (const auto& type : { v6::ChromaKeyboardAttributesInterface::treeIdentifer(), v6::IsoKeyboardAttributesInterface::treeIdentifer(), v6::DrumpadKeyboardAttributesInterface::treeIdentifer(), v6::SequencerKeyboardAttributesInterface::treeIdentifer() })
        if (kind.hasType (type))
            return false;

    return true;
}

/** The values of a version-6 layout's content beyond what the controller
    keeps, in the elements the layout record takes; the record's readers set
    each to the nearest value it keeps. */
int countValuesBeyondController (const juce::ValueTree& content)
{
    int count = 0;

    for (const auto& element : content)
        if (! isKeyboardWithoutKind (element))
            count += LayoutUtils::countValuesOutsideRanges (element);

    return count;
}

Converted convertProject (const juce::ValueTree& tree, const data_structure::v1::Version& version)
{
    const int major = version.major;

    if (major == 6)
        return limitedToRanges (tree);

    if (major < 2 || major > 5)
        return {};

    return guarded ([&]() -> Converted
                    {
                        const auto name = tree.getProperty (v6::OvraVekProjectInterface::propProjectName.getProperty()).toString();
                        const auto read = legacy_tree_reader::readProject (tree, major);

                        if (! read.has_value() || read->project.layouts.size() < data_structure::v5::Project::kNumLayouts)
                            return {};

                        return { v6::OvraVekProjectInterface::createTreeFromDataStruct (name.toStdString(), read->project), read->leftOut }; });
}

Converted convertLayout (const juce::ValueTree& tree, const data_structure::v1::Version& version)
{
    const int major = version.major;

    if (major < 1 || major > 6 || ! isValidLayoutOfVersion (tree, major))
        return {};

    return guarded ([&]() -> Converted
                    {
                        const auto name = tree.getProperty (v6::OvraVekLayoutInterface::propLayoutName.getProperty()).toString();
                        std::optional<legacy_tree_reader::LayoutRead> read;

                        if (major == 6)
                        {
                            read.emplace();
                            const auto content = file_handler::firstRevisionContent (tree);
                            read->leftOut.valuesBeyondController = countValuesBeyondController (content);
                            v6::LayoutInterface::createDataStruct (content, read->layout);
                            read->leftOut.keyboardsWithoutKind = LayoutUtils::removeKeyboardsWithoutKind (read->layout);
                        }
                        else
                        {
                            read = legacy_tree_reader::readLayout (tree, major);
                        }

                        if (! read.has_value())
                            return {};

                        return { v6::OvraVekLayoutInterface::createTreeFromDataStruct (name.toStdString(), LayoutUtils::ovraVekVersion, { read->layout }), read->leftOut }; });
}

/** The shared road of both kinds of tree: version, validation, conversion. */
template <typename IsValid, typename Convert>
FileLoadResult loadTree (const juce::ValueTree& tree, IsValid&& isValidOfVersion, Convert&& convert)
{
    const auto version = readVersion (tree);

    if (! version.isValid() || ! isValidOfVersion (tree, version.major))
        return FileLoadError::invalidFile;

    auto converted = convert (tree, version);

    if (! converted.tree.isValid())
        return FileLoadError::invalidFile;

    return { converted.tree, converted.leftOut, version.major };
}

/** Deepest element nesting a file may have. The files the program writes
    nest about twenty levels; the parser, the validation and the conversion
    all descend recursively, so far deeper documents are refused up front. */
constexpr int maxElementDepth = 200;

/** Reads markup ahead of the parser and refuses what the parser cannot be
    trusted with. The parser carries on past many errors and then reads the
    rest of a document in ways that are hard to foresee, so the reader
    follows a strict form the files always have, and any document it accepts
    is read by the parser exactly as here:
    - tags of ASCII names with double- or single-quoted attribute values,
      no '<' inside a value and only spaces, tabs and line ends between;
    - character references only of the five named ones or a decimal or
      hexadecimal code;
    - comments, CDATA sections, closing tags, and processing instructions
      before the root element.
    Refused, as no version of these files holds them: a document type
    declaration, whose entities the parser expands without bound (a few
    hundred bytes keep it busy for minutes), a processing instruction inside
    an element, on which the parser loops forever when text follows it, and
    nesting deeper than the limit. */
class MarkupReader
{
public:
    explicit MarkupReader (const juce::String& text)
        : p (text.getCharPointer()) {}

    bool acceptable()
    {
        while (! p.isEmpty())
        {
            const auto c = *p;
            ++p;

            if (c == '&' ? ! skipReference() : c == '<' && ! readMarkup())
                return false;
        }

        return true;
    }

private:
    static bool isNameChar (juce::juce_wchar c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || c == '_' || c == '-' || c == ':' || c == '.';
    }

    static bool isSpace (juce::juce_wchar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    bool startsWith (const char* text) const
    {
        return p.compareUpTo (juce::CharPointer_ASCII (text), static_cast<int> (std::strlen (text))) == 0;
    }

    bool skipPast (const char* terminator)
    {
        const auto found = p.indexOf (juce::CharPointer_ASCII (terminator));

        if (found < 0)
            return false;

        p += found + static_cast<int> (std::strlen (terminator));
        return true;
    }

    bool skipName()
    {
        if (! isNameChar (*p))
            return false;

        while (isNameChar (*p))
            ++p;

        return true;
    }

    void skipSpaces()
    {
        while (isSpace (*p))
            ++p;
    }

    /** After a '&': steps over "amp;", "quot;", "apos;", "lt;", "gt;",
        "#digits;" (1 to 12) or "#xhex;" (1 to 8). */
    bool skipReference()
    {
        for (const auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (startsWith (named))
            {
                p += static_cast<int> (std::strlen (named));
                return true;
            }
        }

        if (*p != '#')
            return false;

        ++p;
        const bool hex = *p == 'x' || *p == 'X';

        if (hex)
            ++p;

        int digits = 0;

        while (hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : (*p >= '0' && *p <= '9'))
        {
            ++p;
            ++digits;
        }

        if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
            return false;

        ++p;
        return true;
    }

    /** After a '<'. */
    bool readMarkup()
    {
        if (startsWith ("!--"))
        {
            p += 3;
            return skipPast ("-->");
        }

        if (startsWith ("![CDATA["))
        {
            p += 8;
            return skipPast ("]]>");
        }

        if (*p == '!')
            return false;

        if (*p == '?')
        {
            ++p;
            return depth == 0 && skipPast ("?>");
        }

        if (*p == '/')
        {
            depth = std::max (0, depth - 1);
            return skipPast (">");
        }

        return readStartTag();
    }

    bool readStartTag()
    {
        if (! skipName())
            return false;

        for (;;)
        {
            skipSpaces();

            if (*p == '>')
            {
                ++p;
                return ++depth <= maxElementDepth;
            }

            if (*p == '/')
            {
                ++p;

                if (*p != '>')
                    return false;

                ++p;
                return true;
            }

            if (! skipName())
                return false;

            skipSpaces();

            if (*p != '=')
                return false;

            ++p;
            skipSpaces();

            if (! readQuotedValue())
                return false;
        }
    }

    bool readQuotedValue()
    {
        const auto quote = *p;

        if (quote != '"' && quote != '\'')
            return false;

        ++p;

        for (;;)
        {
            const auto c = *p;

            if (c == 0 || c == '<')
                return false;

            ++p;

            if (c == quote)
                return true;

            if (c == '&' && ! skipReference())
                return false;
        }
    }

    juce::String::CharPointerType p;
    int depth = 0;
};

bool markupAcceptable (const juce::String& text)
{
    return MarkupReader (text).acceptable();
}

template <typename LoadTree>
FileLoadResult loadFile (const juce::File& file, const juce::String& extension, LoadTree&& loadParsedTree)
{
    if (file.getFileExtension() != extension)
        return FileLoadError::wrongExtension;

    if (! file.existsAsFile())
        return FileLoadError::fileMissing;

    const auto tree = file_handler::parseXMLFromFile (file);

    if (! tree.isValid())
        return FileLoadError::invalidFile;

    return loadParsedTree (tree);
}
} // namespace

juce::ValueTree file_handler::firstRevisionContent (const juce::ValueTree& root)
{
    return v6::RevisionsInterface (root.getChildWithName (v6::RevisionsInterface::treeIdentifer()))
        .getLastLayoutTagTree()
        .getChildWithName (v6::LayoutInterface::treeIdentifer());
}

FileLoadResult file_handler::loadProjectFile (const juce::File& file)
{
    return loadFile (file, projectExtension, loadProjectTree);
}

FileLoadResult file_handler::loadProjectTree (const juce::ValueTree& tree)
{
    return loadTree (tree, isValidProjectOfVersion, convertProject);
}

FileLoadResult file_handler::loadLayoutFile (const juce::File& file)
{
    return loadFile (file, layoutExtension, loadLayoutTree);
}

FileLoadResult file_handler::loadLayoutTree (const juce::ValueTree& tree)
{
    return loadTree (tree, isValidLayoutOfVersion, convertLayout);
}

juce::ValueTree file_handler::parseXMLFromFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes) || bytes.getSize() > static_cast<size_t> (std::numeric_limits<int>::max()))
        return {};

    // Only well-formed UTF-8 (after an optional byte-order mark) reaches the
    // parser, which does not cope with broken sequences.
    auto* data = static_cast<const char*> (bytes.getData());
    auto size = static_cast<int> (bytes.getSize());

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }

    if (! juce::CharPointer_UTF8::isValidString (data, size))
        return {};

    const auto text = juce::String::fromUTF8 (data, size);

    if (! markupAcceptable (text))
        return {};

    // Parsed from the text alone, without the file as an input source, so a
    // document type declaration cannot pull in other files.
    juce::XmlDocument document (text);
    const auto xml = document.getDocumentElement();

    if (xml == nullptr)
        return {};

    return juce::ValueTree::fromXml (*xml);
}

juce::ValueTree file_handler::findVersionTree (const juce::ValueTree& tree)
{
    for (const auto& child : tree)
    {
        if (child.hasType (vt_struct::v2::VersionOvraDataInterface::treeIdentifer()))
            return child;

        if (auto found = findVersionTree (child); found.isValid())
            return found;
    }

    return {};
}

juce::ValueTree file_handler::convertProjectToLatest (const juce::ValueTree& tree, const data_structure::v1::Version& version)
{
    return convertProject (tree, version).tree;
}

juce::ValueTree file_handler::convertLayoutToLatest (const juce::ValueTree& tree, const data_structure::v1::Version& version)
{
    return convertLayout (tree, version).tree;
}

int file_handler::getFileType (const juce::File& file)
{
    const auto extension = file.getFileExtension();

    if (extension == projectExtension)
        return 1;

    if (extension == layoutExtension)
        return 0;

    return 2;
}

bool file_handler::validateLayoutFileExtension (const juce::File& file)
{
    return file.getFileExtension() == layoutExtension;
}

namespace
{
#if ! JUCE_WINDOWS
/** The real path of a folder, every link in it resolved; nothing when the
    folder cannot be reached. */
std::optional<std::string> realFolder (const std::string& folder)
{
    char* resolved = ::realpath (folder.empty() ? "/" : folder.c_str(), nullptr);

    if (resolved == nullptr)
        return std::nullopt;

    std::string path (resolved);
    ::free (resolved);
    return path;
}
#endif

/** The file a save replaces, found as the system finds the file that the
    path opens: the folder part is resolved from its real place, and where
    the last part is a symbolic link, or a chain of them, its text is read
    as a path from the real folder the link lies in (never as anything
    else: a leading "~" is a name like any other), so the links stay links.
    A link into a folder that exists leads to a new file there. Nothing for
    a chain that never ends, a link with no text, a folder that cannot be
    reached, or a path that can only name a folder. */
std::optional<juce::File> fileBehindLinks (const juce::File& file)
{
    constexpr int maxLinksFollowed = 40; // as the system itself follows

#if JUCE_WINDOWS
    auto target = file;

    for (int followed = 0; target.isSymbolicLink(); ++followed)
    {
        if (followed == maxLinksFollowed)
            return std::nullopt;

        target = target.getLinkedTarget();
    }

    return target;
#else
    auto path = file.getFullPathName().toStdString();

    for (int followed = 0;; ++followed)
    {
        const auto slash = path.find_last_of ('/');
        const auto name = slash == std::string::npos ? path : path.substr (slash + 1);

        if (slash == std::string::npos || name.empty() || name == "." || name == "..")
            return std::nullopt;

        const auto folder = realFolder (path.substr (0, slash));

        if (! folder.has_value())
            return std::nullopt;

        const auto real = *folder == "/" ? "/" + name : *folder + "/" + name;
        struct stat info;

        if (::lstat (real.c_str(), &info) != 0 || ! S_ISLNK (info.st_mode))
            return juce::File (juce::String::fromUTF8 (real.c_str()));

        if (followed == maxLinksFollowed)
            return std::nullopt;

        std::string text (static_cast<size_t> (info.st_size) + 256, '\0');
        const auto length = ::readlink (real.c_str(), text.data(), text.size());

        if (length <= 0 || static_cast<size_t> (length) >= text.size())
            return std::nullopt;

        text.resize (static_cast<size_t> (length));
        path = text.front() == '/' ? text : *folder + "/" + text;
    }
#endif
}

/** True when the target may be replaced: a missing file in an existing
    folder, or a file the user may write. A folder, or a file the user made
    read-only, is never replaced. */
bool mayReplace (const juce::File& target)
{
    if (! target.getParentDirectory().isDirectory() || target.isDirectory())
        return false;

    if (! target.exists())
        return true;

#if JUCE_WINDOWS
    return target.hasWriteAccess();
#else
    // Asked with the effective user, which is the one that writes.
    return ::faccessat (AT_FDCWD, target.getFullPathName().toRawUTF8(), W_OK, AT_EACCESS) == 0;
#endif
}

/** The name of a save's temporary file: short, so that any name the folder
    takes can be saved under, and of its own. */
juce::String temporaryName()
{
    return ".ovravek-save-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64() & 0xffffffff).paddedLeft ('0', 8);
}

#if JUCE_WINDOWS
/** Writes the bytes to a new file beside the target and moves it over the
    target, which keeps the target's attributes, once it reads back as every
    byte; the new file goes on any failure. */
file_handler::WriteResult replaceWithBytes (const juce::MemoryBlock& bytes, const juce::File& target)
{
    juce::File temporary;

    for (int attempt = 0; attempt < 100 && temporary == juce::File(); ++attempt)
    {
        const auto candidate = target.getSiblingFile (temporaryName());

        if (! candidate.exists() && candidate.create().wasOk())
            temporary = candidate;
    }

    if (temporary == juce::File())
        return file_handler::WriteResult::failed;

    bool written = false;
    {
        juce::FileOutputStream out (temporary);
        written = out.openedOk() && out.write (bytes.getData(), bytes.getSize());
        out.flush();
        written = written && ! out.getStatus().failed();
    }

    juce::MemoryBlock readBack;
    written = written && temporary.loadFileAsData (readBack) && readBack == bytes && temporary.replaceFileIn (target);

    if (! written)
        temporary.deleteFile();

    return written ? file_handler::WriteResult::written : file_handler::WriteResult::failed;
}
#else
/** The mode the system gives a new file: 0666 less the process's umask. The
    umask is read without being changed, where the system tells it, as
    another thread may make a file meanwhile; elsewhere it is set and put
    back at once. */
mode_t usualNewFileMode()
{
    constexpr mode_t everyoneReadsAndWrites = 0666;
    const auto status = juce::File ("/proc/self/status").loadFileAsString();

    for (const auto& line : juce::StringArray::fromLines (status))
    {
        if (! line.startsWith ("Umask:"))
            continue;

        const auto digits = line.fromFirstOccurrenceOf (":", false, false).trim();

        if (digits.isNotEmpty() && digits.containsOnly ("01234567"))
            return everyoneReadsAndWrites & ~static_cast<mode_t> (std::strtol (digits.toRawUTF8(), nullptr, 8));
    }

    const auto mask = ::umask (0077);
    ::umask (mask);
    return everyoneReadsAndWrites & ~mask;
}
#endif

/** The setter of the new file's attributes that saves use: the system call,
    unless a test has put another in place. */
file_handler::AttributeSetter& attributeSetterInUse()
{
#if JUCE_LINUX
    static file_handler::AttributeSetter setter = [] (int descriptor, const char* name, const void* value, std::size_t size)
    { return ::fsetxattr (descriptor, name, value, size, 0); };
#else
    static file_handler::AttributeSetter setter; // attributes are not copied here
#endif
    return setter;
}

#if JUCE_LINUX
/** The attribute that holds a file's access list. */
constexpr const char* accessListAttribute = "system.posix_acl_access";

/** The attribute that holds a folder's default access list, the one its new
    files take. */
constexpr const char* defaultAccessListAttribute = "system.posix_acl_default";

/** Everything a call that fills a buffer gives, where the call answers the
    size it needs when given none and fails with ERANGE when the buffer is too
    small: the size is asked first, and asked again where it grew meanwhile.
    Nothing when the system refused, with the reason in error. */
template <typename Call>
std::optional<std::string> readWhole (Call call, int& error)
{
    constexpr int attempts = 8;

    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        const auto size = call (nullptr, 0);

        if (size <= 0)
        {
            error = size < 0 ? errno : 0;
            return size < 0 ? std::nullopt : std::optional<std::string> (std::string());
        }

        std::string bytes (static_cast<std::size_t> (size), '\0');
        const auto got = call (bytes.data(), bytes.size());

        if (got >= 0)
        {
            bytes.resize (static_cast<std::size_t> (got));
            return bytes;
        }

        if (errno != ERANGE)
        {
            error = errno;
            return std::nullopt;
        }
    }

    error = ERANGE;
    return std::nullopt;
}

/** True for the reasons an attribute is left out rather than the save
    failed: the system does not let the program read or set it, the file
    system does not take that kind of attribute, or it went meanwhile. */
bool mayBeLeftOut (int error)
{
    return error == EPERM || error == EACCES || error == ENOTSUP || error == ENODATA;
}

/** The access list a file asked for with mode 0666 takes from its folder's
    default access list, made as the system makes it (the umask plays no
    part): the owner's and others' entries, and the mask, or the group's
    entry where there is no mask, keep only what the mode grants them; the
    named users and groups keep theirs, which the mask limits. The list is
    the system's form: a version word (2), then per entry its kind, its
    permissions and the user or group it names, little-endian. Nothing for
    a list of another form. */
std::optional<std::string> accessListOfNewFile (std::string list)
{
    constexpr std::size_t headerSize = 4, entrySize = 8;
    const auto byteAt = [&list] (std::size_t at)
    { return static_cast<unsigned> (static_cast<unsigned char> (list[at])); };
    const auto wordAt = [&byteAt] (std::size_t at)
    { return byteAt (at) | (byteAt (at + 1) << 8); };
    const auto keepOnly = [&list, &wordAt] (std::size_t entry, unsigned allowed)
    {
        const auto kept = wordAt (entry + 2) & allowed;
        list[entry + 2] = static_cast<char> (kept & 0xff);
        list[entry + 3] = static_cast<char> (kept >> 8);
        return kept;
    };

    if (list.size() < headerSize || (list.size() - headerSize) % entrySize != 0 || wordAt (0) != 2 || wordAt (2) != 0)
        return std::nullopt;

    enum Kind : unsigned
    {
        owner = 0x01,
        namedUser = 0x02,
        group = 0x04,
        namedGroup = 0x08,
        mask = 0x10,
        others = 0x20
    };

    unsigned mode = 0666;
    std::optional<std::size_t> groupEntry, maskEntry;

    for (auto entry = headerSize; entry < list.size(); entry += entrySize)
    {
        switch (wordAt (entry))
        {
            case owner:
                mode &= (keepOnly (entry, (mode >> 6) & 07) << 6) | 0077;
                break;
            case others:
                mode &= keepOnly (entry, mode & 07) | 0770;
                break;
            case group:
                groupEntry = entry;
                break;
            case mask:
                maskEntry = entry;
                break;
            case namedUser:
            case namedGroup:
                break;
            default:
                return std::nullopt;
        }
    }

    const auto limitsTheGroup = maskEntry.has_value() ? maskEntry : groupEntry;

    if (! limitsTheGroup.has_value())
        return std::nullopt;

    keepOnly (*limitsTheGroup, (mode >> 3) & 07);
    return list;
}

/** Copies the extended attributes of the old file, read by its path without
    following a link, onto the new one, reached through its descriptor only.
    Where the old file has no access list, one that the new file took from
    its folder is taken away first, before the other attributes fill the
    room the system keeps for them. The old file's access list comes last:
    the new file, private until then, is opened to others in the one step
    that gives it that list. The mode, set afterwards, leaves the list as it
    is, since the old file's group bits are the list's mask. A file system
    that keeps no attributes copies none. False when the attributes could not
    be listed, the access list could not be copied or taken away, or another
    attribute failed for a reason mayBeLeftOut does not excuse. */
bool takeOverAttributes (int replacement, const char* target)
{
    const auto& setAttribute = attributeSetterInUse();
    int error = 0;
    const auto accessList = readWhole ([target] (char* buffer, std::size_t size)
                                       { return ::lgetxattr (target, accessListAttribute, buffer, size); },
                                       error);

    if (! accessList.has_value())
    {
        if (error != ENODATA && error != ENOTSUP)
            return false;

        if (::fremovexattr (replacement, accessListAttribute) != 0 && errno != ENODATA && errno != ENOTSUP)
            return false;
    }

    const auto names = readWhole ([target] (char* buffer, std::size_t size)
                                  { return ::llistxattr (target, buffer, size); },
                                  error);

    if (! names.has_value() && error != ENOTSUP)
        return false;

    // The names, each ended by a zero byte.
    for (std::size_t start = 0; names.has_value() && start < names->size();)
    {
        const auto end = std::min (names->find ('\0', start), names->size());
        const auto name = names->substr (start, end - start);
        start = end + 1;

        if (name.empty() || name == accessListAttribute)
            continue;

        const auto value = readWhole ([&] (char* buffer, std::size_t size)
                                      { return ::lgetxattr (target, name.c_str(), buffer, size); },
                                      error);

        if (! value.has_value() && ! mayBeLeftOut (error))
            return false;

        if (value.has_value() && setAttribute (replacement, name.c_str(), value->data(), value->size()) != 0 && ! mayBeLeftOut (errno))
            return false;
    }

    return ! accessList.has_value() || setAttribute (replacement, accessListAttribute, accessList->data(), accessList->size()) == 0;
}
#endif

#if ! JUCE_WINDOWS
/** A descriptor the save opened, closed when it goes; negative when the
    opening failed. */
class Descriptor final
{
public:
    explicit Descriptor (int opened) noexcept
        : fd (opened)
    {
    }

    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }

    int get() const noexcept { return fd; }

private:
    const int fd;

    JUCE_DECLARE_NON_COPYABLE (Descriptor)
};

/** Opens the folder a save writes in, to reach its entries by names relative
    to it, wherever its path leads meanwhile. */
int openFolder (const juce::File& folder)
{
    #ifdef O_PATH
    constexpr int flags = O_PATH | O_DIRECTORY | O_CLOEXEC; // needs no right to list the folder
    #else
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    #endif
    return ::open (folder.getFullPathName().toRawUTF8(), flags);
}

/** A new file in the folder that only this save uses. It is made under a
    name of its own and reached through its descriptor only from then on, so
    whatever another program puts under that name meanwhile is never
    written, changed or moved over the target. The file goes when the save
    ends, unless it has been moved over the target; its name is taken away
    only while it still names this file. */
class SaveTemporary final
{
public:
    explicit SaveTemporary (int folderDescriptor)
        : folder (folderDescriptor)
    {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
        {
            name = temporaryName().toStdString();

            // Readable by its owner only, whatever the umask or the folder's
            // default access list let through, until its bytes are checked
            // and it takes the permissions it is to keep.
            fd = ::openat (folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);

            if (fd < 0 && errno != EEXIST)
                break;
        }

        if (fd >= 0 && ::fstat (fd, &identity) != 0)
        {
            ::unlinkat (folder, name.c_str(), 0);
            ::close (std::exchange (fd, -1));
        }
    }

    ~SaveTemporary()
    {
        if (fd < 0)
            return;

        if (! placed && isNamed (name))
            ::unlinkat (folder, name.c_str(), 0);

        ::close (fd);
    }

    /** The file's descriptor, open for reading and writing; negative when no
        file could be made. */
    int descriptor() const noexcept { return fd; }

    /** Moves the file over the target, an entry of the same folder, in one
        step that never deletes the target first. False, with the target as
        it was, when the system refused or the temporary name no longer names
        this file. On a file system that cannot swap two entries, what was put
        under the temporary name in the moment between the look and the move
        replaces the target and is then taken away: the old file is lost,
        but no link or foreign file stays in its place. */
    bool replace (const std::string& target, bool targetExists)
    {
        if (fd < 0 || ! isNamed (name))
            return false;

    #if JUCE_LINUX
        // The two swap places, and swap back unless what took the target's
        // place is this file: a link or file put under the temporary name
        // after the look above never stays at the target, and the old file
        // is kept.
        if (targetExists)
        {
            if (::renameat2 (folder, name.c_str(), folder, target.c_str(), RENAME_EXCHANGE) == 0)
            {
                if (! isNamed (target))
                {
                    ::renameat2 (folder, name.c_str(), folder, target.c_str(), RENAME_EXCHANGE);
                    return false;
                }

                placed = true;
                ::unlinkat (folder, name.c_str(), 0); // the old file, under the temporary name now
                return true;
            }

            // A file system that cannot swap moves the file as any other does.
            if (errno != EINVAL && errno != ENOSYS && errno != ENOENT)
                return false;
        }
    #else
        juce::ignoreUnused (targetExists);
    #endif

        if (::renameat (folder, name.c_str(), folder, target.c_str()) != 0)
            return false;

        if (isNamed (target))
        {
            placed = true;
            return true;
        }

        // Something was put under the temporary name in the moment between
        // the look and the move: it does not stay at the target.
        ::unlinkat (folder, target.c_str(), 0);
        return false;
    }

private:
    /** True when the entry of the folder is this very file, not a link to it
        or another file put there. */
    bool isNamed (const std::string& entry) const
    {
        struct stat info;
        return ::fstatat (folder, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_dev == identity.st_dev && info.st_ino == identity.st_ino;
    }

    const int folder;
    int fd = -1;
    std::string name;
    struct stat identity = {};
    bool placed = false;

    JUCE_DECLARE_NON_COPYABLE (SaveTemporary)
};

/** Writes every byte through the descriptor; false when the system refused. */
bool writeWhole (int fd, const juce::MemoryBlock& bytes)
{
    const auto* next = static_cast<const char*> (bytes.getData());

    for (auto left = bytes.getSize(); left > 0;)
    {
        const auto written = ::write (fd, next, left);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        next += written;
        left -= static_cast<std::size_t> (written);
    }

    return true;
}

/** True when the file behind the descriptor holds exactly the bytes. */
bool readsBackAs (int fd, const juce::MemoryBlock& bytes)
{
    const auto* expected = static_cast<const char*> (bytes.getData());
    std::string chunk (1 << 16, '\0');

    for (std::size_t at = 0;;)
    {
        const auto got = ::pread (fd, chunk.data(), chunk.size(), static_cast<off_t> (at));

        if (got < 0 && errno == EINTR)
            continue;

        if (got <= 0)
            return got == 0 && at == bytes.getSize();

        const auto size = static_cast<std::size_t> (got);

        if (size > bytes.getSize() - at || std::memcmp (chunk.data(), expected + at, size) != 0)
            return false;

        at += size;
    }
}

/** Gives the new file what the system gives any new file in the folder:
    where the folder has a default access list, the access list a file asked
    for with mode 0666 takes from it; elsewhere mode 0666 less the umask. Its
    owner and group are already those of a new file there. False when the
    folder's list could not be read or the new file's set. */
bool takeNewFilePermissions (int replacement, const juce::File& folder)
{
    #if JUCE_LINUX
    // Read by the folder's path, as reading changes nothing.
    const auto path = folder.getFullPathName();
    int error = 0;
    const auto inherited = readWhole ([&path] (char* buffer, std::size_t size)
                                      { return ::getxattr (path.toRawUTF8(), defaultAccessListAttribute, buffer, size); },
                                      error);

    if (inherited.has_value() && ! inherited->empty())
    {
        // Setting the list sets the mode that goes with it.
        const auto list = accessListOfNewFile (*inherited);
        return list.has_value() && attributeSetterInUse() (replacement, accessListAttribute, list->data(), list->size()) == 0;
    }

    if (! inherited.has_value() && error != ENODATA && error != ENOTSUP)
        return false;
    #else
    juce::ignoreUnused (folder);
    #endif

    return ::fchmod (replacement, usualNewFileMode()) == 0;
}

/** Gives the new file the permissions of the file it replaces: its owner and
    group, its extended attributes and access list, and its mode. Nothing
    when they were given; ownerNotKept where the system does not let the new
    file have the old one's owner and group, as replacing the file would then
    take it from its owner; failed when anything else could not be set. */
std::optional<file_handler::WriteResult> takeOverPermissions (int replacement, const struct stat& kept, const juce::File& target)
{
    struct stat made;

    if (::fstat (replacement, &made) != 0)
        return file_handler::WriteResult::failed;

    // Before the rest: a change of owner clears the set-id bits and drops a
    // file's capabilities.
    if ((made.st_uid != kept.st_uid || made.st_gid != kept.st_gid) && ::fchown (replacement, kept.st_uid, kept.st_gid) != 0)
        return file_handler::WriteResult::ownerNotKept;

    #if JUCE_LINUX
    if (! takeOverAttributes (replacement, target.getFullPathName().toRawUTF8()))
        return file_handler::WriteResult::failed;
    #else
    juce::ignoreUnused (target);
    #endif

    if (::fchmod (replacement, kept.st_mode & 07777) != 0)
        return file_handler::WriteResult::failed;

    return std::nullopt;
}

/** Writes the bytes to a new file in the target's folder and moves it over
    the target, once it reads back as every byte and has taken the
    permissions it is to keep; the target is left as it was otherwise. */
file_handler::WriteResult replaceWithBytes (const juce::MemoryBlock& bytes, const juce::File& target)
{
    using file_handler::WriteResult;
    const Descriptor folder (openFolder (target.getParentDirectory()));

    if (folder.get() < 0)
        return WriteResult::failed;

    const auto name = target.getFileName().toStdString();
    SaveTemporary temporary (folder.get());
    const int fd = temporary.descriptor();

    // A write may stop short on a full disk; only the bytes read back show
    // what the file holds. Syncing asks the system to put them on the disk.
    if (fd < 0 || ! writeWhole (fd, bytes) || ::fsync (fd) != 0 || ! readsBackAs (fd, bytes))
        return WriteResult::failed;

    struct stat kept;
    const bool targetExists = ::fstatat (folder.get(), name.c_str(), &kept, AT_SYMLINK_NOFOLLOW) == 0;

    if (! targetExists)
    {
        if (errno != ENOENT || ! takeNewFilePermissions (fd, target.getParentDirectory()))
            return WriteResult::failed;
    }
    else if (S_ISLNK (kept.st_mode))
    {
        // The target was no link when the path was followed: this one was
        // put there since.
        return WriteResult::failed;
    }
    else if (const auto refused = takeOverPermissions (fd, kept, target))
    {
        return *refused;
    }

    return temporary.replace (name, targetExists) ? WriteResult::written : WriteResult::failed;
}
#endif
} // namespace

file_handler::ScopedAttributeSetter::ScopedAttributeSetter (AttributeSetter replacement)
    : previous (std::exchange (attributeSetterInUse(), std::move (replacement)))
{
}

file_handler::ScopedAttributeSetter::~ScopedAttributeSetter()
{
    attributeSetterInUse() = std::move (previous);
}

juce::String file_handler::saveFailureText (WriteResult result, const juce::File& file)
{
    const auto& path = file.getFullPathName();
    return result == WriteResult::ownerNotKept ? PopupTexts::fileOwnerNotKept (path) : PopupTexts::fileWriteError (path);
}

file_handler::WriteResult file_handler::writeTreeToFile (const juce::ValueTree& tree, const juce::File& file)
{
    const auto target = fileBehindLinks (file);

    if (! target.has_value() || ! mayReplace (*target))
        return WriteResult::failed;

    const auto xml = tree.createXml();

    if (xml == nullptr)
        return WriteResult::failed;

    juce::MemoryOutputStream text;
    xml->writeTo (text, juce::XmlElement::TextFormat());
    return replaceWithBytes (text.getMemoryBlock(), *target);
}
