#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The three kinds of modal alert the program asks. */
enum class AlertKind
{
    information, ///< a message with no buttons; the answer is always 0
    okCancel, ///< "Ok" answers 1; "Cancel", the close cross and Escape answer 0
    yesNo ///< "Yes" answers 1; "No", the close cross and Escape answer 0
};

/** Shows modal alerts. The program's own presenter opens a CustomAlertWindow;
    tests install one that records the texts and answers at once. */
class AlertPresenter
{
public:
    virtual ~AlertPresenter() = default;

    /** Blocks until the user answers and returns the answer (see AlertKind). */
    virtual int showAlert (AlertKind kind, juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent) = 0;
};

/** Asks the user for a file. The program's own presenter opens the native
    dialog modally; tests install one that answers from a script. */
class FileChooserPresenter
{
public:
    virtual ~FileChooserPresenter() = default;

    /** The file chosen for saving, or nothing when the dialog was cancelled.
        With warnAboutOverwriting the dialog itself asks before an existing
        file is chosen. */
    virtual std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns, bool warnAboutOverwriting) = 0;

    /** The file chosen for opening, or nothing when the dialog was cancelled. */
    virtual std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns) = 0;
};

/** Where the alerts and file dialogs of the program go. Both default to the
    program's own modal presenters; a scoped override replaces one for its
    lifetime and restores the previous one afterwards. Message thread only. */
namespace DialogSeams
{
AlertPresenter& alerts();
FileChooserPresenter& fileChoosers();

/** Asks the alert presenter in place (alerts()) and counts the alert as up
    until it is answered. */
int showAlert (AlertKind kind, juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent);

/** True while the program holds a window up that waits for the user: an
    alert asked through showAlert(), a file dialog asked through
    fileChoosers(), or any other modal component (a pop-up list, a call-out
    box). Nothing that would stack a second question on top of it, or act
    under it, may start then. */
bool isDialogShown();

/** Brings the modal windows up to the front, the top one with the focus. A
    native file dialog run by another process is left where it is. */
void bringDialogsToFront();

/** The presenter that opens real modal alert windows. */
AlertPresenter& modalAlertPresenter();

class ScopedAlertPresenter final
{
public:
    explicit ScopedAlertPresenter (AlertPresenter& presenter);
    ~ScopedAlertPresenter();

private:
    AlertPresenter* previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedAlertPresenter)
};

class ScopedFileChooserPresenter final
{
public:
    explicit ScopedFileChooserPresenter (FileChooserPresenter& presenter);
    ~ScopedFileChooserPresenter();

private:
    FileChooserPresenter* previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedFileChooserPresenter)
};
} // namespace DialogSeams
