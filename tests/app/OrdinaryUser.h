#pragma once

// Runs a stretch of a test as an ordinary user. The superuser may write any
// file, so a test of what happens to a file the user may not write would
// prove nothing when run as root: there the process takes the identity of
// the "nobody" user for the scope, and takes its own back afterwards.

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
    #include <fcntl.h>
    #include <pwd.h>
    #include <sys/stat.h>
    #include <sys/types.h>
    #include <unistd.h>
#endif

class ScopedOrdinaryUser final
{
public:
#if JUCE_WINDOWS
    explicit ScopedOrdinaryUser (const juce::File&) {}
    bool isOrdinary() const noexcept { return true; }
#else
    /** When running as root, gives the work folder (made by root) to "nobody"
        and becomes "nobody", as long as that user can work in the folder;
        otherwise stays as it is. */
    explicit ScopedOrdinaryUser (const juce::File& workFolder)
    {
        if (::geteuid() != 0)
            return;

        const auto* user = ::getpwnam ("nobody");
        const auto folder = workFolder.getFullPathName().toStdString();

        if (user == nullptr || ::chown (folder.c_str(), user->pw_uid, user->pw_gid) != 0 || ::seteuid (user->pw_uid) != 0)
            return;

        switched = true;

        // A folder below one that only root may enter is of no use to nobody.
        if (::faccessat (AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            restore();
    }

    ~ScopedOrdinaryUser() { restore(); }

    /** False when the process is still the superuser. */
    bool isOrdinary() const noexcept { return ::geteuid() != 0; }

private:
    void restore()
    {
        if (! switched)
            return;

        switched = false;
        if (::seteuid (0) != 0)
            std::abort(); // the tests after this one would run as another user
    }

    bool switched = false;
#endif

    JUCE_DECLARE_NON_COPYABLE (ScopedOrdinaryUser)
};
