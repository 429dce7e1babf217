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
int fileChoosersShown = 0;

/** Hands each dialog to the presenter in place and counts the dialogs up
    while they are: a native dialog may run the message loop without any
    modal component that would tell. */
class CountingFileChooserPresenter final : public FileChooserPresenter
{
public:
    std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns, bool warnAboutOverwriting) override
    {
        const Shown shown;
        return presenter().chooseFileToSave (title, startFolder, filePatterns, warnAboutOverwriting);
    }

    std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns) override
    {
        const Shown shown;
        return presenter().chooseFileToOpen (title, startFolder, filePatterns);
    }

private:
    struct Shown
    {
        Shown() { ++fileChoosersShown; }
        ~Shown() { --fileChoosersShown; }
    };

    static FileChooserPresenter& presenter()
    {
        static NativeFileChooserPresenter native;
        return installedFileChoosers != nullptr ? *installedFileChoosers : native;
    }
};
} // namespace

AlertPresenter& DialogSeams::alerts()
{
    return installedAlerts != nullptr ? *installedAlerts : modalAlertPresenter();
}

FileChooserPresenter& DialogSeams::fileChoosers()
{
    static CountingFileChooserPresenter counting;
    return counting;
}

bool DialogSeams::isFileChooserShown()
{
    return fileChoosersShown > 0;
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
