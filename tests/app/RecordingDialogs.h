#pragma once

// Stand-ins for the alert and file-chooser seams: they record what the code
// asked and answer from a script, so no window is ever opened.

#include "app/DialogSeams.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

struct RecordedAlert
{
    AlertKind kind;
    juce::MessageBoxIconType icon;
    juce::String message;
};

/** Records every alert; answers with the queued answers, then with defaultAnswer.
    whileShown, when set, runs before each answer: what the user does while
    the alert is up. */
class RecordingAlerts final : public AlertPresenter
{
public:
    RecordingAlerts()
        : scope (*this) {}

    int showAlert (AlertKind kind, juce::MessageBoxIconType icon, const juce::String& message, juce::Component*) override
    {
        shown.push_back ({ kind, icon, message });

        if (whileShown)
            whileShown (RecordedAlert (shown.back()));

        if (answers.empty())
            return defaultAnswer;

        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<RecordedAlert> shown;
    std::deque<int> answers;
    int defaultAnswer = 0;
    std::function<void (const RecordedAlert&)> whileShown;

private:
    DialogSeams::ScopedAlertPresenter scope;
};

/** Answers save and open dialogs with the queued files; an empty entry or an
    empty queue is a cancelled dialog. Records the titles and start folders.
    whileShown, when set, runs before each answer: what happens while the
    dialog is up. */
class ScriptedFileChooser final : public FileChooserPresenter
{
public:
    ScriptedFileChooser()
        : scope (*this) {}

    std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String&, bool) override
    {
        return next (title, startFolder);
    }

    std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& startFolder, const juce::String&) override
    {
        return next (title, startFolder);
    }

    std::deque<std::optional<juce::File>> files;
    juce::StringArray titles;
    std::vector<juce::File> startFolders;
    std::function<void()> whileShown;

private:
    std::optional<juce::File> next (const juce::String& title, const juce::File& startFolder)
    {
        titles.add (title);
        startFolders.push_back (startFolder);

        if (whileShown)
            whileShown();

        if (files.empty())
            return std::nullopt;

        auto file = files.front();
        files.pop_front();
        return file;
    }

    DialogSeams::ScopedFileChooserPresenter scope;
};
