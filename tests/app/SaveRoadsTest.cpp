#include "app/OrdinaryUser.h"
#include "app/RecordingDialogs.h"
#include "app/ScratchFolder.h"
#include "sim/InMemoryMidiPort.h"
#include "sim/SimPortLayer.h"
#include "support/SampleRecords.h"
#include "support/SampleTrees.h"

#include <app/ProjectManager.h>
#include <app/ProjectPullPopup.h>
#include <app/TextTables.h>
#include <app/file_handler.h>
#include <device/MidiSysexInterface.h>
#include <tree/LayoutUtils.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#if ! JUCE_WINDOWS
    #include <dirent.h>
    #include <fcntl.h>
    #include <poll.h>
    #include <pwd.h>
    #include <sys/stat.h>
    #include <unistd.h>

    #if JUCE_LINUX
        #include <sys/inotify.h>
        #include <sys/xattr.h>
    #endif

namespace save_road_tests
{
namespace v6 = vt_struct::v6;

/** The four commands that write the user's work to a file. */
enum class Road
{
    projectSave,
    projectSaveAs,
    layoutSave,
    layoutExport
};

constexpr Road everyRoad[] = { Road::projectSave, Road::projectSaveAs, Road::layoutSave, Road::layoutExport };
constexpr const char* roadNames[] = { "project save", "project save as", "layout save", "layout export" };

/** What stands at the path a save goes to when it runs. */
enum class At
{
    file, ///< a file of the given mode
    link, ///< a symbolic link to "Kept" of the given mode beside it
    danglingLink, ///< a symbolic link to "Kept" beside it, which does not exist
    linkToFolder, ///< a symbolic link to the folder "Kept" beside it
    linkLoop, ///< a symbolic link to a link back to it
    nothing, ///< no file: the save makes a new one
    emptyFolder,
    fullFolder, ///< a folder holding a file
    whatTheLastSaveLeft ///< a plain save: the file written before; a save as: nothing
};

/** What the file at the path carries besides its bytes. */
enum class Carries
{
    nothing,
    userAttributes, ///< two attributes of the user's, one of them binary
    accessList, ///< an access list that lets another user write the file
    nothingInAFolderWhoseNewFilesTakeAnAccessList, ///< new files in the folder take an access list that lets another user write them
    nothingInAFolderWhoseNewFilesOnlyTheOwnerAndAnotherUserOpen, ///< new files take an access list that lets the owner and another user read and write them, and nobody else open them
    nothingInAFolderWhoseNewFilesTheGroupMayWrite, ///< new files take an access list of owner, group and others alone, which lets the group write them
    anotherUsersFileItsListShares, ///< the file of another user and group, whose access list lets the user who saves read and write it
    aGroupTheUserIsNotIn, ///< the file belongs to a group the user who saves is not in
    attributesFillingTheirRoomInAFolderWhoseNewFilesTakeAnAccessList ///< user attributes up to the room the file system keeps for them, no access list, and new files in the folder take one
};

/** Who runs the save. */
enum class SavedBy
{
    anOrdinaryUser, ///< as in the other rows: "nobody" where the tests run as root
    theSuperuser
};

struct Row
{
    const char* what;
    At at;
    mode_t mode;
    int extraNameBytes; ///< above the longest name the folder takes; nothing: a short name
    bool saves;
    Carries carries = Carries::nothing;
    const char* unsettable = nullptr; ///< an attribute the system will not set on the new file
    int unsettableError = 0; ///< why not
    bool ownerNotKept = false; ///< refused as the new file could not keep the owner and group
    SavedBy savedBy = SavedBy::anOrdinaryUser;
    bool linkUnderTheTemporaryName = false; ///< as the first attribute is set, another user puts a link under the temporary file's name
};

constexpr int shortName = std::numeric_limits<int>::min();

std::string octal (mode_t mode)
{
    char text[8];
    std::snprintf (text, sizeof (text), "%04o", (unsigned) mode);
    return text;
}

/** A file's extended attributes by name, their values as bytes; none where
    the file system keeps none. The security namespace, where the system
    labels every file for itself, is not looked at. */
using Attributes = std::map<std::string, std::string>;

Attributes attributesOf (const juce::File& file)
{
    Attributes attributes;
    #if JUCE_LINUX
    const auto path = file.getFullPathName().toStdString();
    std::string names (65536, '\0');
    const auto length = ::listxattr (path.c_str(), names.data(), names.size());
    names.resize (length > 0 ? (size_t) length : 0);

    for (size_t start = 0; start < names.size(); start += std::strlen (names.c_str() + start) + 1)
    {
        const std::string name = names.c_str() + start;
        if (name.rfind ("security.", 0) == 0)
            continue;
        std::string value (65536, '\0');
        const auto size = ::getxattr (path.c_str(), name.c_str(), value.data(), value.size());
        EXPECT_GE (size, 0) << name;
        value.resize (size > 0 ? (size_t) size : 0);
        attributes[name] = value;
    }
    #else
    juce::ignoreUnused (file);
    #endif
    return attributes;
}

/** What a file is besides its bytes. */
struct Stamp
{
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    Attributes attributes;
};

/** The file's stamp, not following a link. */
Stamp stampOf (const juce::File& file)
{
    struct stat info = {};
    EXPECT_EQ (::lstat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
    return { info.st_mode & 07777, info.st_uid, info.st_gid, attributesOf (file) };
}

/** The stamp of a file made in the folder by open (…, 0666), as any program
    makes a new file; the file is removed again. */
Stamp newFileStampIn (const juce::File& folder)
{
    const auto made = folder.getChildFile ("Made by open");
    const int fd = ::open (made.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    EXPECT_GE (fd, 0) << std::strerror (errno);
    if (fd >= 0)
        ::close (fd);
    auto stamp = stampOf (made);
    made.deleteFile();
    return stamp;
}

std::string described (const Stamp& stamp, const juce::String& text)
{
    auto description = octal (stamp.mode) + " file of " + std::to_string (stamp.owner) + ":" + std::to_string (stamp.group) + " " + text.toStdString();
    for (const auto& [name, value] : stamp.attributes)
        description += "\n  with " + name + " = " + juce::String::toHexString (value.data(), (int) value.size()).toStdString();
    return description;
}

constexpr const char* accessListName = "system.posix_acl_access";
constexpr const char* folderAccessListName = "system.posix_acl_default";
constexpr uint32_t anotherUser = 4242;

/** The owner and group of the file of another user. */
constexpr uid_t anotherOwner = 4243;
constexpr gid_t anotherGroup = 4244;

/** The user that ScopedOrdinaryUser becomes; another user where there is none. */
uint32_t ordinaryUser()
{
    const auto* user = ::getpwnam ("nobody");
    return user != nullptr ? user->pw_uid : anotherUser;
}

struct AccessEntry
{
    uint16_t kind, may;
    uint32_t who = 0xffffffff; ///< the user or group a named entry names
};

/** An access list as the system reads and writes it: a version word (2),
    then per entry its kind, its permissions (read 4, write 2, run 1) and the
    user or group it names, little-endian, in the order of their kinds. */
std::string accessListOf (std::initializer_list<AccessEntry> entries)
{
    std::string bytes;
    const auto put = [&bytes] (uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes += (char) ((value >> (8 * i)) & 0xff);
    };
    put (2, 4);
    for (const auto& entry : entries)
    {
        put (entry.kind, 2);
        put (entry.may, 2);
        put (entry.who, 4);
    }
    return bytes;
}

/** An access list of the owner, a named user, the group, the mask and others. */
std::string accessList (uint16_t ownerMay, uint16_t namedUserMay, uint16_t groupMay, uint16_t mask, uint16_t othersMay, uint32_t namedUser = anotherUser)
{
    return accessListOf ({ { 0x01, ownerMay }, { 0x02, namedUserMay, namedUser }, { 0x04, groupMay }, { 0x10, mask }, { 0x20, othersMay } });
}

/** The owner and another user may read and write, the group read: mode 0660. */
const std::string anotherUserWrites = accessList (6, 6, 4, 6, 0);

/** As the system's setxattr for a path, or fsetxattr, which saves use, for a
    descriptor: 0, or -1 with errno set. */
template <typename PathOrDescriptor>
int setAttributeOf (PathOrDescriptor file, const char* name, const void* value, size_t size)
{
    #if JUCE_LINUX
    if constexpr (std::is_same_v<PathOrDescriptor, int>)
        return ::fsetxattr (file, name, value, size, 0);
    else
        return ::setxattr (file, name, value, size, 0);
    #else
    juce::ignoreUnused (file, name, value, size);
    errno = ENOTSUP;
    return -1;
    #endif
}

bool setAttribute (const juce::File& file, const char* name, const std::string& value)
{
    return setAttributeOf (file.getFullPathName().toRawUTF8(), name, value.data(), value.size()) == 0;
}

/** Puts a link with the text under the name of the file behind the
    descriptor, in that file's place, as another user who may change the
    folder can; the name, or nothing where the file could not be found. */
std::string plantLinkInsteadOf (int descriptor, const char* linkText)
{
    std::string path (4096, '\0');
    const auto length = ::readlink (("/proc/self/fd/" + std::to_string (descriptor)).c_str(), path.data(), path.size());
    if (length <= 0)
        return {};
    path.resize ((size_t) length);
    EXPECT_EQ (::unlink (path.c_str()), 0) << path;
    EXPECT_EQ (::symlink (linkText, path.c_str()), 0) << path;
    return juce::File (path).getFileName().toStdString();
}

/** The superuser's identity for the scope, where the process has become
    another user as ScopedOrdinaryUser makes it; nothing where it could not. */
class ScopedSuperuser final
{
public:
    ScopedSuperuser()
    {
        if (previous != 0)
            juce::ignoreUnused (::seteuid (0));
    }

    ~ScopedSuperuser()
    {
        if (::geteuid() != previous && ::seteuid (previous) != 0)
            std::abort(); // the tests after this one would run as another user
    }

private:
    const uid_t previous = ::geteuid();

    JUCE_DECLARE_NON_COPYABLE (ScopedSuperuser)
};

/** Sets user attributes on the file until the file system has no room for
    another: their number, or nothing where it takes all it is given. Each is
    as small as an attribute can be, so less room is left than an access
    list takes. */
std::optional<int> fillAttributeRoom (const juce::File& file)
{
    constexpr int most = 4096;
    for (int count = 0; count < most; ++count)
    {
        char name[32];
        std::snprintf (name, sizeof (name), "user.%04d", count);
        if (! setAttribute (file, name, {}))
            return errno == ENOSPC || errno == E2BIG ? std::optional<int> (count) : std::nullopt;
    }
    return std::nullopt;
}

/** Gives the file, and the folder, what the row says the file carries. */
void carry (Carries carries, const juce::File& file)
{
    switch (carries)
    {
        case Carries::nothing:
            break;
        case Carries::userAttributes:
            EXPECT_TRUE (setAttribute (file, "user.xdg.origin.url", "https://example.org/Set")) << std::strerror (errno);
            EXPECT_TRUE (setAttribute (file, "user.note", std::string ("\0\xff\n", 3))) << std::strerror (errno);
            break;
        case Carries::accessList:
            EXPECT_TRUE (setAttribute (file, accessListName, anotherUserWrites)) << std::strerror (errno);
            break;
        case Carries::nothingInAFolderWhoseNewFilesTakeAnAccessList:
            EXPECT_TRUE (setAttribute (file.getParentDirectory(), folderAccessListName, accessList (7, 6, 5, 7, 5))) << std::strerror (errno);
            break;
        case Carries::nothingInAFolderWhoseNewFilesOnlyTheOwnerAndAnotherUserOpen:
            EXPECT_TRUE (setAttribute (file.getParentDirectory(), folderAccessListName, accessList (7, 6, 0, 7, 0))) << std::strerror (errno);
            break;
        case Carries::nothingInAFolderWhoseNewFilesTheGroupMayWrite:
            EXPECT_TRUE (setAttribute (file.getParentDirectory(), folderAccessListName, accessListOf ({ { 0x01, 7 }, { 0x04, 7 }, { 0x20, 5 } }))) << std::strerror (errno);
            break;
        case Carries::anotherUsersFileItsListShares:
        {
            const ScopedSuperuser superuser;
            EXPECT_EQ (::chown (file.getFullPathName().toRawUTF8(), anotherOwner, anotherGroup), 0) << std::strerror (errno);
            EXPECT_TRUE (setAttribute (file, accessListName, accessList (6, 6, 4, 6, 0, ordinaryUser()))) << std::strerror (errno);
            break;
        }
        case Carries::aGroupTheUserIsNotIn:
        {
            const ScopedSuperuser superuser;
            EXPECT_EQ (::chown (file.getFullPathName().toRawUTF8(), (uid_t) -1, anotherGroup), 0) << std::strerror (errno);
            break;
        }
        case Carries::attributesFillingTheirRoomInAFolderWhoseNewFilesTakeAnAccessList:
            EXPECT_TRUE (setAttribute (file.getParentDirectory(), folderAccessListName, accessList (7, 6, 5, 7, 5))) << std::strerror (errno);
            EXPECT_TRUE (fillAttributeRoom (file).has_value());
            break;
    }
}

/** True for what only the superuser can arrange: a file given to another
    user or group. */
bool givesTheFileAway (Carries carries)
{
    return carries == Carries::anotherUsersFileItsListShares || carries == Carries::aGroupTheUserIsNotIn;
}

/** Why a file in the temporary folder cannot carry the attribute; nothing
    when it can. */
std::optional<std::string> whyNotKept (const char* name, const std::string& value)
{
    const ScratchFolder scratch;
    const auto probe = scratch.folder.getChildFile ("probe");
    if (! probe.create().wasOk())
        return "no file could be made in " + scratch.folder.getFullPathName().toStdString();
    if (! setAttribute (probe, name, value))
        return "the file system of " + scratch.folder.getFullPathName().toStdString() + " keeps no " + name + " (" + std::strerror (errno) + ")";
    return std::nullopt;
}

/** Why the file system of the temporary folder sets no limit to the room of
    a file's attributes that a test can reach; nothing when it does. */
std::optional<std::string> whyNoAttributeRoomLimit()
{
    const ScratchFolder scratch;
    const auto probe = scratch.folder.getChildFile ("probe");
    if (! probe.create().wasOk())
        return "no file could be made in " + scratch.folder.getFullPathName().toStdString();
    if (! fillAttributeRoom (probe).has_value())
        return "the file system of " + scratch.folder.getFullPathName().toStdString() + " keeps user attributes without a limit a test reaches (" + std::strerror (errno) + ")";
    return std::nullopt;
}

/** Every entry of a folder, its subfolders included, by relative path: a
    file's mode and bytes, a link's target, a folder's mode. */
std::map<std::string, std::string> snapshot (const juce::File& folder)
{
    std::map<std::string, std::string> entries;

    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
    {
        struct stat info;
        const auto path = entry.getFullPathName();
        if (::lstat (path.toRawUTF8(), &info) != 0)
            continue;

        auto& entryText = entries[entry.getRelativePathFrom (folder).toStdString()];
        if (S_ISLNK (info.st_mode))
            entryText = "link to " + entry.getNativeLinkedTarget().toStdString();
        else
            entryText = S_ISDIR (info.st_mode) ? octal (info.st_mode & 07777) + " folder"
                                               : described (stampOf (entry), entry.loadFileAsString());
    }

    return entries;
}

juce::String xmlOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream text;
    tree.createXml()->writeTo (text, juce::XmlElement::TextFormat());
    return text.toString();
}

/** Makes the folder of the path the save goes to look as the row says. What
    a plain save wrote there before is moved aside or replaced; for a save as,
    the old content is that of the file the document was saved to first. */
void arrange (const Row& row, const juce::File& chosen, const juce::String& oldText, bool savedHereBefore)
{
    const auto kept = chosen.getSiblingFile ("Kept" + chosen.getFileExtension());
    if (row.at != At::whatTheLastSaveLeft)
        chosen.deleteFile();

    switch (row.at)
    {
        case At::file:
            ASSERT_TRUE (chosen.replaceWithText (oldText));
            ASSERT_EQ (::chmod (chosen.getFullPathName().toRawUTF8(), row.mode), 0);
            carry (row.carries, chosen);
            break;
        case At::link:
            ASSERT_TRUE (kept.replaceWithText (oldText));
            ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), row.mode), 0);
            carry (row.carries, kept);
            ASSERT_EQ (::symlink (kept.getFileName().toRawUTF8(), chosen.getFullPathName().toRawUTF8()), 0);
            break;
        case At::danglingLink:
            ASSERT_EQ (::symlink (kept.getFileName().toRawUTF8(), chosen.getFullPathName().toRawUTF8()), 0);
            break;
        case At::linkToFolder:
            ASSERT_TRUE (kept.createDirectory());
            ASSERT_EQ (::symlink (kept.getFileName().toRawUTF8(), chosen.getFullPathName().toRawUTF8()), 0);
            break;
        case At::linkLoop:
            ASSERT_EQ (::symlink (chosen.getFileName().toRawUTF8(), kept.getFullPathName().toRawUTF8()), 0);
            ASSERT_EQ (::symlink (kept.getFileName().toRawUTF8(), chosen.getFullPathName().toRawUTF8()), 0);
            break;
        case At::nothing:
            carry (row.carries, chosen);
            break;
        case At::emptyFolder:
            ASSERT_TRUE (chosen.createDirectory());
            break;
        case At::fullFolder:
            ASSERT_TRUE (chosen.createDirectory());
            ASSERT_TRUE (chosen.getChildFile ("inside.txt").replaceWithText ("kept"));
            break;
        case At::whatTheLastSaveLeft:
            ASSERT_EQ (chosen.existsAsFile(), savedHereBefore);
            break;
    }
}

class SaveRoads : public ::testing::Test
{
protected:
    SaveRoads()
    {
        v6::OvraVekProjectInterface project (manager.getProjectTree());
        EXPECT_TRUE (project.fillLayoutInTree (v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Slot", LayoutUtils::ovraVekVersion, { samples::layoutOf (1, 4) }), 1));
        ProjectManager::SlotFlags flags {};
        manager.layoutSelectionChanged (flags, 1);
    }

    static bool isProject (Road road) { return road == Road::projectSave || road == Road::projectSaveAs; }
    static bool asksForAFile (Road road) { return road == Road::projectSaveAs || road == Road::layoutExport; }

    LayoutManager& layouts() { return manager.getLayoutManager(); }

    juce::ValueTree document (Road road) { return isProject (road) ? manager.getProjectTree() : layouts().getGlobalLayoutTree(); }

    juce::String fileOf (Road road)
    {
        if (isProject (road))
            return manager.getProjectFile().value_or (juce::File()).getFullPathName();
        return layouts().getLayoutPath();
    }

    bool unsaved (Road road) { return isProject (road) ? manager.isProjectUnsaved() : layouts().hasUnsavedChanges(); }

    void save (Road road, const juce::File& chosen)
    {
        chooser.files = { chosen };
        switch (road)
        {
            case Road::projectSave:
                manager.saveProjectToFile();
                break;
            case Road::projectSaveAs:
                manager.saveAsProjectToFile();
                break;
            case Road::layoutSave:
                layouts().saveLayout();
                break;
            case Road::layoutExport:
                layouts().saveLayoutAs();
                break;
        }
    }

    /** An edit of the selected layout, which both the project and the layout hold. */
    void edit()
    {
        auto geometry = samples::firstOfType (layouts().getLayoutTree(), "Geometry");
        ASSERT_TRUE (geometry.isValid());
        vt_struct::v2::GeometryInterface::propXPos.setValueIntToTree (geometry, 17, layouts().getUndoManager(), false);
        layouts().layoutChanged();
    }

    /** Saves the document first where the row's save will go (a plain save)
        or to a file beside it (a save as), edits it, makes the folder look as
        the row says and saves again, the way the road does. */
    void saveAsTheRowSays (Road road, const char* roadName, const Row& row)
    {
        alerts.shown.clear();
        const auto label = juce::String (roadName) + " " + row.what;
        SCOPED_TRACE (label.toStdString());

        const ScratchFolder scratch;
        std::optional<ScopedOrdinaryUser> user;
        if (row.savedBy == SavedBy::anOrdinaryUser)
            user.emplace (scratch.folder);
        if ((givesTheFileAway (row.carries) || row.savedBy == SavedBy::theSuperuser) && ::getuid() != 0)
        {
            std::cout << "[ SKIPPED  ] " << label << ": not running as root, which alone may give a file to another user" << std::endl;
            return;
        }
        if (user.has_value() && ! user->isOrdinary() && ((row.at == At::file && (row.mode & S_IWUSR) == 0) || row.ownerNotKept))
        {
            std::cout << "[ SKIPPED  ] " << label << ": running as root, which may write any file and give it to any user, and the \"nobody\" user could not be taken on" << std::endl;
            return;
        }

        const auto folder = scratch.folder;
        const auto extension = isProject (road) ? file_handler::projectExtension : file_handler::layoutExtension;
        auto stem = juce::String ("Set");
        if (row.extraNameBytes != shortName)
        {
            const auto longest = (int) ::pathconf (folder.getFullPathName().toRawUTF8(), _PC_NAME_MAX);
            ASSERT_GT (longest, extension.length());
            stem = juce::String::repeatedString ("n", longest - extension.length() + row.extraNameBytes);
        }
        const auto chosen = folder.getChildFile (stem + extension);

        // A plain save goes to the file the document was last saved to, and
        // no document was ever saved under a name the system refuses.
        if (! asksForAFile (road) && row.extraNameBytes > 0)
            return;

        const auto before = asksForAFile (road) ? folder.getChildFile ("Before" + extension) : chosen;
        save (isProject (road) ? Road::projectSaveAs : Road::layoutExport, before);
        ASSERT_TRUE (alerts.shown.empty());
        ASSERT_EQ (fileOf (road), before.getFullPathName());
        const auto oldName = document (road)["name"].toString();
        const auto oldText = before.loadFileAsString();

        edit();
        arrange (row, chosen, oldText, ! asksForAFile (road));
        if (row.linkUnderTheTemporaryName)
        {
            // A file of the user's that a link would open to the world.
            ASSERT_TRUE (folder.getChildFile ("Key").replaceWithText ("private key"));
            ASSERT_EQ (::chmod (folder.getChildFile ("Key").getFullPathName().toRawUTF8(), 0600), 0);
        }
        const auto entriesBefore = snapshot (folder);
        const auto keptName = row.at == At::link || row.at == At::danglingLink ? "Kept" + extension : chosen.getFileName();
        const auto keptFile = folder.getChildFile (keptName);
        const bool keptExisted = keptFile.existsAsFile();
        auto keptStamp = keptExisted ? stampOf (keptFile) : Stamp();

        std::string plantedName;
        {
            std::optional<file_handler::ScopedAttributeSetter> meddling;
            if (row.unsettable != nullptr || row.linkUnderTheTemporaryName)
            {
                if (row.unsettable != nullptr)
                    keptStamp.attributes.erase (row.unsettable);
                meddling.emplace ([&row, &plantedName] (int descriptor, const char* name, const void* value, size_t size)
                                  {
                                      if (row.linkUnderTheTemporaryName && plantedName.empty())
                                          plantedName = plantLinkInsteadOf (descriptor, "Key");
                                      if (row.unsettable != nullptr && std::strcmp (name, row.unsettable) == 0)
                                      {
                                          errno = row.unsettableError;
                                          return -1;
                                      }
                                      return setAttributeOf (descriptor, name, value, size); });
            }

            save (road, chosen);
        }

        auto expected = entriesBefore;
        if (row.saves)
        {
            EXPECT_TRUE (alerts.shown.empty());
            EXPECT_FALSE (unsaved (road));
            EXPECT_EQ (fileOf (road), chosen.getFullPathName());
            EXPECT_EQ (document (road)["name"].toString(), stem);
            // What the file was, or what any new file in its folder is.
            const auto stamp = keptExisted ? keptStamp : newFileStampIn (folder);
            expected[keptName.toStdString()] = described (stamp, xmlOf (document (road)));
        }
        else
        {
            ASSERT_EQ (alerts.shown.size(), 1u);
            const auto& path = chosen.getFullPathName();
            EXPECT_EQ (alerts.shown[0].message, row.ownerNotKept ? PopupTexts::fileOwnerNotKept (path) : PopupTexts::fileWriteError (path));
            EXPECT_TRUE (unsaved (road));
            EXPECT_EQ (fileOf (road), before.getFullPathName());
            EXPECT_EQ (document (road)["name"].toString(), oldName);
        }
        if (row.linkUnderTheTemporaryName)
        {
            // The link stays where it was put, and nothing went through it.
            EXPECT_FALSE (plantedName.empty());
            expected[plantedName] = "link to Key";
        }
        EXPECT_EQ (snapshot (folder), expected);
    }

    /** Each row on each of the four roads. */
    void saveOnEveryRoad (std::span<const Row> rows)
    {
        for (const auto road : everyRoad)
            for (const auto& row : rows)
                saveAsTheRowSays (road, roadNames[(int) road], row);
    }

    RecordingAlerts alerts;
    ScriptedFileChooser chooser;
    sim::ManualClock clock;
    sim::SimPortLayer ports;
    ProjectPullPopup popup;
    ProjectManager manager { link, popup };
    MidiSysexInterface link { nullptr, manager, ports, [this]
                              { return clock.now(); } };
};

TEST_F (SaveRoads, EachSaveWritesTheFileTheUserKeepsOrRefusesAndLeavesEverythingAsItWas)
{
    const Row rows[] = {
        { "through a symbolic link", At::link, 0640, shortName, true },
        { "through a symbolic link to a file not yet made", At::danglingLink, 0, shortName, true },
        { "through a symbolic link to a folder", At::linkToFolder, 0, shortName, false },
        { "through symbolic links that lead back to each other", At::linkLoop, 0, shortName, false },
        { "over a private file", At::file, 0600, shortName, true },
        { "over a group-writable file", At::file, 0664, shortName, true },
        { "over a read-only file", At::file, 0444, shortName, false },
        { "over an empty folder", At::emptyFolder, 0, shortName, false },
        { "over a folder holding a file", At::fullFolder, 0, shortName, false },
        { "under the longest name the folder takes", At::whatTheLastSaveLeft, 0, 0, true },
        { "under a name one byte longer", At::whatTheLastSaveLeft, 0, 1, false },
    };
    saveOnEveryRoad (rows);
}

TEST_F (SaveRoads, EachSaveKeepsTheExtendedAttributesOfTheFileItReplaces)
{
    if (const auto why = whyNotKept ("user.probe", "1"))
        GTEST_SKIP() << *why;

    const Row rows[] = {
        { "over a file with attributes", At::file, 0640, shortName, true, Carries::userAttributes },
        { "through a symbolic link to a file with attributes", At::link, 0640, shortName, true, Carries::userAttributes },
        { "over a file with an attribute the system will not let the program set", At::file, 0640, shortName, true, Carries::userAttributes, "user.note", EPERM },
        { "over a file with an attribute the disk has no room for", At::file, 0640, shortName, false, Carries::userAttributes, "user.note", ENOSPC },
    };
    saveOnEveryRoad (rows);
}

TEST_F (SaveRoads, EachSaveKeepsTheAccessListOfTheFileItReplacesOrRefuses)
{
    if (const auto why = whyNotKept (accessListName, anotherUserWrites))
        GTEST_SKIP() << *why;

    // The group bits of the mode are the access list's mask, so the group
    // would gain write access were the mode copied without the list.
    const Row rows[] = {
        { "over a file whose access list lets another user write it", At::file, 0660, shortName, true, Carries::accessList },
        { "through a symbolic link to such a file", At::link, 0660, shortName, true, Carries::accessList },
        { "over a file without an access list in a folder whose new files take one", At::file, 0640, shortName, true, Carries::nothingInAFolderWhoseNewFilesTakeAnAccessList },
        { "over a file whose access list the new file cannot take", At::file, 0660, shortName, false, Carries::accessList, accessListName, EPERM },
    };
    saveOnEveryRoad (rows);
}

TEST_F (SaveRoads, EachSaveGivesANewFileWhatItsFolderGivesAnyNewFile)
{
    if (const auto why = whyNotKept (accessListName, anotherUserWrites))
        GTEST_SKIP() << *why;

    // A folder's default access list stands in for the umask: a new file
    // takes the list, limited by the mode 0666 it is asked for.
    const Row rows[] = {
        { "as a new file", At::nothing, 0, shortName, true },
        { "as a new file in a folder whose new files only their owner and another user may open", At::nothing, 0, shortName, true, Carries::nothingInAFolderWhoseNewFilesOnlyTheOwnerAndAnotherUserOpen },
        { "as a new file in a folder whose new files the group may write", At::nothing, 0, shortName, true, Carries::nothingInAFolderWhoseNewFilesTheGroupMayWrite },
    };
    saveOnEveryRoad (rows);
}

TEST_F (SaveRoads, EachSaveKeepsTheOwnerAndGroupOfTheFileItReplacesOrRefuses)
{
    if (const auto why = whyNotKept (accessListName, anotherUserWrites))
        GTEST_SKIP() << *why;

    // Only the superuser may give the new file to the old one's owner and
    // group; anyone else's save would take the file from them.
    const Row rows[] = {
        { .what = "over another user's file that its access list lets the user write", .at = At::file, .mode = 0660, .extraNameBytes = shortName, .saves = false, .carries = Carries::anotherUsersFileItsListShares, .ownerNotKept = true },
        { .what = "over the user's file of a group the user is not in", .at = At::file, .mode = 0640, .extraNameBytes = shortName, .saves = false, .carries = Carries::aGroupTheUserIsNotIn, .ownerNotKept = true },
        { .what = "over another user's file that its access list shares, by the superuser", .at = At::file, .mode = 0660, .extraNameBytes = shortName, .saves = true, .carries = Carries::anotherUsersFileItsListShares, .savedBy = SavedBy::theSuperuser },
    };
    saveOnEveryRoad (rows);
}

TEST_F (SaveRoads, ALinkPutUnderTheTemporaryFileNameIsNeitherFollowedNorMovedIntoPlace)
{
    if (const auto why = whyNotKept ("user.probe", "1"))
        GTEST_SKIP() << *why;

    // Without it, the old file's mode and attributes would go to "Key", and
    // the link would take the saved file's place.
    const Row rows[] = {
        { .what = "over a file with attributes, another user putting a link under the temporary file's name", .at = At::file, .mode = 0640, .extraNameBytes = shortName, .saves = false, .carries = Carries::userAttributes, .linkUnderTheTemporaryName = true },
    };
    saveOnEveryRoad (rows);
}

TEST_F (SaveRoads, EachSaveKeepsAttributesThatFillTheirRoomInAFolderWhoseNewFilesTakeAnAccessList)
{
    if (const auto why = whyNotKept (accessListName, anotherUserWrites))
        GTEST_SKIP() << *why;
    if (const auto why = whyNoAttributeRoomLimit())
        GTEST_SKIP() << *why;

    // The new file takes the folder's list when it is made, which would
    // leave no room for the old file's attributes.
    const Row rows[] = {
        { "over a file without an access list whose attributes fill their room", At::file, 0640, shortName, true, Carries::attributesFillingTheirRoomInAFolderWhoseNewFilesTakeAnAccessList },
    };
    saveOnEveryRoad (rows);
}

/** HOME set to another folder for the scope. */
class ScopedHome final
{
public:
    explicit ScopedHome (const juce::File& folder)
    {
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        if (previous.has_value())
            ::setenv ("HOME", previous->c_str(), 1);
        else
            ::unsetenv ("HOME");
    }

private:
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedHome)
};

void linkAt (const juce::File& link, const char* text)
{
    EXPECT_EQ (::symlink (text, link.getFullPathName().toRawUTF8()), 0) << text;
}

TEST_F (SaveRoads, ASaveThroughLinksWritesTheFileThePathOpens)
{
    // "Documents" is a link to "disk/Documents", where the file the user
    // works on is a link again. The system reads the link's text from the
    // link's real folder, and reads it only as a path.
    struct Case
    {
        const char* what;
        const char* linkText;
        const char* openedFile; ///< what the system opens, from the scratch folder
        const char* otherFile; ///< where the text of the link would lead if read otherwise
        bool otherThere;
    };

    const Case cases[] = {
        { "climbing out of the linked folder, another file where the path without the folder link leads", "../shared/Set", "disk/shared/Set", "shared/Set", true },
        { "climbing out of the linked folder, nothing where the path without the folder link leads", "../shared/Set", "disk/shared/Set", "shared/Set", false },
        { "starting with a tilde, another file in the home folder", "~/Set", "disk/Documents/~/Set", "home/Set", true },
    };
    for (const auto road : everyRoad)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (roadNames[(int) road]) + ", a link " + c.what);
            alerts.shown.clear();

            const ScratchFolder scratch;
            const ScopedHome home (scratch.folder.getChildFile ("home"));
            const auto extension = isProject (road) ? file_handler::projectExtension : file_handler::layoutExtension;
            const auto at = [&] (const char* path)
            { return scratch.folder.getChildFile (juce::String (path) + extension); };

            ASSERT_TRUE (at ("disk/Documents/x").getParentDirectory().createDirectory());
            ASSERT_TRUE (at (c.openedFile).getParentDirectory().createDirectory());
            ASSERT_EQ (file_handler::writeTreeToFile (document (road), at (c.openedFile)), file_handler::WriteResult::written);
            if (c.otherThere)
            {
                ASSERT_TRUE (at (c.otherFile).getParentDirectory().createDirectory());
                ASSERT_TRUE (at (c.otherFile).replaceWithText ("another user's work"));
            }
            linkAt (scratch.folder.getChildFile ("Documents"), "disk/Documents");
            linkAt (at ("disk/Documents/Set"), (juce::String (c.linkText) + extension).toRawUTF8());
            const auto chosen = at ("Documents/Set");

            if (road == Road::projectSave)
            {
                ASSERT_TRUE (manager.loadProject (chosen));
            }
            else if (road == Road::layoutSave)
            {
                ASSERT_TRUE (manager.loadLayout (chosen));
            }
            edit();
            const auto entriesBefore = snapshot (scratch.folder);

            save (road, chosen);

            EXPECT_TRUE (alerts.shown.empty()) << alerts.shown.front().message;
            EXPECT_FALSE (unsaved (road));
            EXPECT_EQ (fileOf (road), chosen.getFullPathName());
            auto expected = entriesBefore;
            const auto opened = at (c.openedFile).getRelativePathFrom (scratch.folder).toStdString();
            expected[opened] = described (newFileStampIn (at (c.openedFile).getParentDirectory()), xmlOf (document (road)));
            EXPECT_EQ (snapshot (scratch.folder), expected);
        }
    }
}

//==============================================================================
    #if JUCE_LINUX
/** Watches a folder from another thread while it lives: at each file made,
    written, changed or moved in, and between the events, every file in the
    folder is looked at at once, and any that group or others may open is
    recorded. */
class PrivacyWatch final
{
public:
    explicit PrivacyWatch (const juce::File& folderToWatch)
        : folder (folderToWatch.getFullPathName().toStdString())
        , descriptor (::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
    {
        if (descriptor >= 0)
            watching = ::inotify_add_watch (descriptor, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO) >= 0;

        thread = std::thread ([this]
                              { run(); });
    }

    ~PrivacyWatch()
    {
        stop();
        if (descriptor >= 0)
            ::close (descriptor);
    }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    bool isWatching() const noexcept { return watching; }

    /** Each file seen open to group or others, with its mode; files made. */
    std::vector<std::string> exposed;
    int filesMade = 0;

private:
    void lookAt (const char* name)
    {
        struct stat info;
        const auto path = folder + "/" + name;
        if (::lstat (path.c_str(), &info) == 0 && S_ISREG (info.st_mode) && (info.st_mode & 077) != 0)
            exposed.push_back (std::string (name) + " " + octal (info.st_mode & 07777));
    }

    void lookAtEveryFile()
    {
        if (auto* dir = ::opendir (folder.c_str()))
        {
            while (const auto* entry = ::readdir (dir))
                lookAt (entry->d_name);
            ::closedir (dir);
        }
    }

    void run()
    {
        alignas (struct inotify_event) char buffer[4096];

        while (running)
        {
            ::pollfd waiting { descriptor, POLLIN, 0 };
            ::poll (&waiting, 1, 0);

            for (auto length = ::read (descriptor, buffer, sizeof (buffer)); length > 0; length = ::read (descriptor, buffer, sizeof (buffer)))
            {
                for (auto* p = buffer; p < buffer + length;)
                {
                    const auto* event = reinterpret_cast<const struct inotify_event*> (p);
                    if (event->len > 0)
                    {
                        lookAt (event->name);
                        filesMade += (event->mask & IN_CREATE) != 0 ? 1 : 0;
                    }
                    p += sizeof (struct inotify_event) + event->len;
                }
            }

            lookAtEveryFile();
        }
    }

    const std::string folder;
    const int descriptor;
    bool watching = false;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** The process's umask set for the scope. */
struct ScopedUmask
{
    explicit ScopedUmask (mode_t mask)
        : previous (::umask (mask)) {}
    ~ScopedUmask() { ::umask (previous); }
    const mode_t previous;
};

TEST (SavePrivacy, APrivateFileIsNeverOpenToOthersWhileItIsSaved)
{
    // Under the usual umask, which lets group and others read a new file.
    const ScopedUmask usual (022);
    const ScratchFolder scratch;
    const auto target = scratch.folder.getChildFile ("Private.ovproj");
    ASSERT_TRUE (target.replaceWithText ("secret"));
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0600), 0);

    // A large project, so that each save takes a while.
    const auto tree = v6::OvraVekProjectInterface::createTreeFromDataStruct ("Private", samples::projectOf (40));

    PrivacyWatch watch (scratch.folder);
    ASSERT_TRUE (watch.isWatching());
    for (int save = 0; save < 20; ++save)
        ASSERT_EQ (file_handler::writeTreeToFile (tree, target), file_handler::WriteResult::written);
    watch.stop();

    EXPECT_EQ (watch.filesMade, 20) << "one temporary file a save";
    EXPECT_TRUE (watch.exposed.empty()) << watch.exposed.size() << " times, first " << watch.exposed.front();
    struct stat info;
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (octal (info.st_mode & 07777), octal (0600));
    EXPECT_EQ (target.loadFileAsString(), xmlOf (tree));
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "no temporary file left";

    // A new file takes the usual mode of a new file under the umask.
    for (const mode_t mask : { 022, 027, 077 })
    {
        const ScopedUmask scoped (mask);
        const auto made = scratch.folder.getChildFile ("New" + octal (mask) + ".ovproj");
        ASSERT_EQ (file_handler::writeTreeToFile (tree, made), file_handler::WriteResult::written);
        ASSERT_EQ (::stat (made.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (octal (info.st_mode & 07777), octal (0666 & ~mask));
    }
}
    #endif
} // namespace save_road_tests
#endif
