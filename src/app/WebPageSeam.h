#pragma once

#include <juce_core/juce_core.h>

/** Opens web pages in the user's browser. The program's own opener hands the
    address to the system; tests install one that records the addresses, so no
    browser is ever started. */
class WebPageOpener
{
public:
    virtual ~WebPageOpener() = default;

    /** Opens the page; false when the system could not. */
    virtual bool openWebPage (const juce::URL& address) = 0;
};

/** Where web pages are opened. Defaults to the system browser; a scoped
    override replaces the opener for its lifetime. Message thread only. */
namespace WebPageSeam
{
WebPageOpener& opener();

/** Opens the address through the current opener when it is well formed;
    otherwise does nothing and answers false. */
bool openIfWellFormed (const juce::URL& address);

class ScopedWebPageOpener final
{
public:
    explicit ScopedWebPageOpener (WebPageOpener& replacement);
    ~ScopedWebPageOpener();

private:
    WebPageOpener* previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedWebPageOpener)
};
} // namespace WebPageSeam
