#pragma once

// Stand-in for the web-page seam: records the addresses instead of starting
// a browser.

#include "app/WebPageSeam.h"

#include <vector>

class RecordingWebPages final : public WebPageOpener
{
public:
    RecordingWebPages()
        : scope (*this) {}

    bool openWebPage (const juce::URL& address) override
    {
        opened.push_back (address.toString (true));
        return true;
    }

    std::vector<juce::String> opened;

private:
    WebPageSeam::ScopedWebPageOpener scope;
};
