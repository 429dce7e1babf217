/*
 * Passes web addresses to the current opener, which is the system browser unless an override is
 * alive.
 */
#include "WebPageSeam.h"

namespace WebPageSeam
{
namespace
{
class SystemBrowser final : public WebPageOpener
{
public:
    bool openWebPage (const juce::URL& address) override { return address.launchInDefaultBrowser(); }
};

SystemBrowser systemBrowser;
WebPageOpener* current = &systemBrowser;
} // namespace

WebPageOpener& opener() { return *current; }

bool openIfWellFormed (const juce::URL& address)
{
    if (! address.isWellFormed())
        return false;

    return opener().openWebPage (address);
}

ScopedWebPageOpener::ScopedWebPageOpener (WebPageOpener& replacement)
    : previous (current)
{
    current = &replacement;
}

// Restores the opener found at construction, so nested overrides must end in the reverse order of
// their creation.
ScopedWebPageOpener::~ScopedWebPageOpener() { current = previous; }
} // namespace WebPageSeam
