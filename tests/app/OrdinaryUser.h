#pragma once

// Runs a stretch of a test as an ordinary user. The superuser may write any
// file, so a test of what happens to a file the user may not write would
// prove nothing when run as root: there the process takes the identity of
// the "nobody" user for the scope, and takes its own back afterwards.

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
    #include <pwd.h>
    #include <sys/types.h>
    #include <unistd.h>
#endif

class ScopedOrdinaryUser final
{
public:
#if JUCE_WINDOWS
    ScopedOrdinaryUser() = default;
    bool isOrdinary() const noexcept { return true; }
    juce::String whyNot() const { return {}; }
    static void handOver (const juce::File&) {}
#else
    /** Becomes "nobody" when running as root; otherwise stays as it is. */
    ScopedOrdinaryUser()
    {
        if (::geteuid() != 0)
            return;

        if (const auto* user = ::getpwnam ("nobody"); user != nullptr && ::seteuid (user->pw_uid) == 0)
            switched = true;
    }

    ~ScopedOrdinaryUser()
    {
        if (switched && ::seteuid (0) != 0)
            std::abort(); // the tests after this one would run as another user
    }

    /** False when the process is still the superuser. */
    bool isOrdinary() const noexcept { return ::geteuid() != 0; }
    juce::String whyNot() const { return "running as root and the \"nobody\" user could not be taken on"; }

    /** Gives a folder made as root to "nobody", so the scope may work in it. */
    static void handOver (const juce::File& folder)
    {
        if (::geteuid() != 0)
            return;

        if (const auto* user = ::getpwnam ("nobody"); user != nullptr)
            juce::ignoreUnused (::chown (folder.getFullPathName().toRawUTF8(), user->pw_uid, user->pw_gid));
    }

private:
    bool switched = false;
#endif

    JUCE_DECLARE_NON_COPYABLE (ScopedOrdinaryUser)
};
