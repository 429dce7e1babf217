#pragma once

// A disk that fills up during a save, for one scope of one test: the process
// may not make any file larger than the given size, and a write that would
// is cut short (or fails) instead of ending the process.

#include <juce_data_structures/juce_data_structures.h>

#if JUCE_LINUX
    #include <csignal>
    #include <sys/resource.h>
#endif

/** Sets the process's file-size limit and ignores the signal that a write
    past it raises; both are restored when the guard goes, so the tests run
    after it in the same process write as usual. */
class ScopedFileSizeLimit final
{
public:
    static constexpr bool supported = JUCE_LINUX != 0;

#if JUCE_LINUX
    explicit ScopedFileSizeLimit (juce::int64 maxBytes)
    {
        struct sigaction ignore
        {
        };
        ignore.sa_handler = SIG_IGN;
        sigemptyset (&ignore.sa_mask);
        signalSet = sigaction (SIGXFSZ, &ignore, &previousAction) == 0;

        limitSet = getrlimit (RLIMIT_FSIZE, &previousLimit) == 0;
        if (limitSet)
        {
            auto limit = previousLimit;
            limit.rlim_cur = static_cast<rlim_t> (maxBytes);
            limitSet = setrlimit (RLIMIT_FSIZE, &limit) == 0;
        }
    }

    ~ScopedFileSizeLimit()
    {
        if (limitSet)
            setrlimit (RLIMIT_FSIZE, &previousLimit);
        if (signalSet)
            sigaction (SIGXFSZ, &previousAction, nullptr);
    }

    bool isActive() const noexcept { return limitSet && signalSet; }

private:
    struct rlimit previousLimit
    {
    };
    struct sigaction previousAction
    {
    };
    bool limitSet = false;
    bool signalSet = false;
#else
    explicit ScopedFileSizeLimit (juce::int64)
    {
    }
    bool isActive() const noexcept { return false; }
#endif

    JUCE_DECLARE_NON_COPYABLE (ScopedFileSizeLimit)
};

/** The number of bytes a save of the tree writes. */
inline juce::int64 savedSizeOf (const juce::ValueTree& tree)
{
    return static_cast<juce::int64> (tree.createXml()->toString().getNumBytesAsUTF8());
}
