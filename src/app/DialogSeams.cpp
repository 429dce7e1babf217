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
int alertsShown = 0;

/** Counts a dialog as up while it lives. */
class ScopedShown final
{
public:
    explicit ScopedShown (int& counter)
        : count (counter) { ++count; }
    ~ScopedShown() { --count; }

private:
    int& count;

    JUCE_DECLARE_NON_COPYABLE (ScopedShown)
};

/** Hands each dialog to the presenter in place and counts the dialogs up
    while they are: a native dialog may run the message loop without any
    modal component that would tell. */
class CountingFileChooserPresenter final : public FileChooserPresenter
{
public:
    std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns, bool warnAboutOverwriting) override
    {
        const ScopedShown shown (fileChoosersShown);
        return presenter().chooseFileToSave (title, startFolder, filePatterns, warnAboutOverwriting);
    }

    std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns) override
    {
        const ScopedShown shown (fileChoosersShown);
        return presenter().chooseFileToOpen (title, startFolder, filePatterns);
    }

private:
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

int DialogSeams::showAlert (AlertKind kind, juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent)
{
    const ScopedShown shown (alertsShown);
    return alerts().showAlert (kind, icon, message, associatedComponent);
}

bool DialogSeams::isDialogShown()
{
    // A native file dialog may run the message loop without any modal
    // component that would tell, and a presenter that tests install opens no
    // window at all: the seams count their own dialogs.
    return alertsShown > 0 || fileChoosersShown > 0
           || juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

void DialogSeams::bringDialogsToFront()
{
    juce::ModalComponentManager::getInstance()->bringModalComponentsToFront();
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
