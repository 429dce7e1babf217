#include "app/DialogSeams.h"

namespace
{
/** The native file dialogs, run modally. */
class NativeFileChooserPresenter final : public FileChooserPresenter
{
public:
    std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns, bool warnAboutOverwriting) override
    {
        juce::FileChooser chooser (title, startFolder, filePatterns, true);

        if (! chooser.browseForFileToSave (warnAboutOverwriting))
            return std::nullopt;

        return chooser.getResult();
    }

    std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns) override
    {
        juce::FileChooser chooser (title, startFolder, filePatterns, true);

        if (! chooser.browseForFileToOpen())
            return std::nullopt;

        return chooser.getResult();
    }
};

AlertPresenter* installedAlerts = nullptr;
FileChooserPresenter* installedFileChoosers = nullptr;
} // namespace

AlertPresenter& DialogSeams::alerts()
{
    return installedAlerts != nullptr ? *installedAlerts : modalAlertPresenter();
}

FileChooserPresenter& DialogSeams::fileChoosers()
{
    static NativeFileChooserPresenter native;
    return installedFileChoosers != nullptr ? *installedFileChoosers : native;
}

DialogSeams::ScopedAlertPresenter::ScopedAlertPresenter (AlertPresenter& presenter)
    : previous (installedAlerts)
{
    installedAlerts = &presenter;
}

DialogSeams::ScopedAlertPresenter::~ScopedAlertPresenter()
{
    installedAlerts = previous;
}

DialogSeams::ScopedFileChooserPresenter::ScopedFileChooserPresenter (FileChooserPresenter& presenter)
    : previous (installedFileChoosers)
{
    installedFileChoosers = &presenter;
}

DialogSeams::ScopedFileChooserPresenter::~ScopedFileChooserPresenter()
{
    installedFileChoosers = previous;
}
