#include "app/ProjectManager.h"

#include "app/CustomGeneralPopUp.h"
#include "app/DialogSeams.h"
#include "app/ProjectPullPopup.h"
#include "app/PulledLayout.h"
#include "app/TextTables.h"
#include "app/file_handler.h"

#include <device/midi_parsing_ovra_2.h>
#include <model/data_structure_conversion.h>
#include <model/layout_image.h>
#include <model/mpak.h>

#include <algorithm>
#include <utility>

namespace ds = data_structure;
namespace v6 = vt_struct::v6;

namespace
{
const juce::String projectPattern { "*.ovproj" };

ProjectManager::SlotFlags firstSlotOnly() { return { true, false, false, false, false, false, false, false }; }
} // namespace

//==============================================================================
ProjectManager::ProjectManager (MidiSysexInterface& link, ProjectPullPopup& popup)
    : project (v6::OvraVekProjectInterface::createTreeEmptyProject ("New Project")), deviceLink (link), pullPopup (popup)
{
    auto flags = firstSlotOnly();
    layoutSelectionChanged (flags, 0);

    layoutManager.addLayoutChangedListener (this);
    project.tree.addListener (this);
}

ProjectManager::~ProjectManager()
{
    stopTimer (liveTimerId);
    stopTimer (pullRequestTimerId);
    stopTimer (pullRetryTimerId);
    stopTimer (slotGuardTimerId);
    project.tree.removeListener (this);
}

//==============================================================================
void ProjectManager::layoutSelectionChanged (SlotFlags&, int index)
{
    if (index != selectedSlot)
    {
        layoutManager.setUndoManager (&getUndoManager (index));
        selectedSlot = index;
        layoutManager.loadLayoutTree (getSlotTree (index));
        layoutManager.setNeedDisplay (true);
    }

    updateFilledLayoutsList();
}

void ProjectManager::currentLayoutChanged()
{
    projectUnsaved = true;
}

void ProjectManager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == v6::OvraVekProjectInterface::propProjectName.getProperty()
        && tree.getType() == v6::OvraVekProjectInterface::treeIdentifer()
        && projectNameCallback)
        projectNameCallback (tree[property].toString().toStdString());
}

bool ProjectManager::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto modifiers = key.getModifiers();
    if (! modifiers.isCommandDown())
        return false;

    switch (juce::CharacterFunctions::toUpperCase (static_cast<juce::juce_wchar> (key.getKeyCode())))
    {
        case 'N':
            createNewLayout();
            return true;
        case 'O':
            buttonLoadFileClicked();
            return true;
        case 'S':
            if (modifiers.isShiftDown())
                layoutManager.saveLayoutAs();
            else
                layoutManager.saveLayout();
            return true;
        default:
            return false;
    }
}

void ProjectManager::updateFilledLayoutsList()
{
    ds::v6::Project record;
    v6::OvraVekProjectInterface::createDataStruct (project.tree, record);

    SlotFlags flags {};
    for (std::size_t i = 0; i < flags.size() && i < record.layouts.size(); ++i)
        flags[i] = ! record.layouts[i].gridElements.empty() || ! record.layouts[i].keyboards.empty();

    if (colourCallback)
        colourCallback (flags);
}

//==============================================================================
bool ProjectManager::askOkCancel (const juce::String& message)
{
    return CustomGeneralPopUp::createOkCancelAlertWindow (juce::MessageBoxIconType::QuestionIcon, message) == 1;
}

void ProjectManager::showWarning (const juce::String& message)
{
    CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType::WarningIcon, message);
}

void ProjectManager::postWarning (const juce::String& message)
{
    juce::WeakReference<ProjectManager> self (this);
    juce::MessageManager::callAsync ([self, message]
                                     {
                                         if (auto* manager = self.get())
                                             manager->showWarning (message); });
}

void ProjectManager::setProjectName (const juce::String& name)
{
    project.tree.setProperty (v6::OvraVekProjectInterface::propProjectName.getProperty(), name, nullptr);
}

void ProjectManager::clearUndoHistories()
{
    for (auto& undoManager : undoManagers)
        undoManager.clearUndoHistory();
}

void ProjectManager::replaceProject (juce::ValueTree newProject)
{
    // What a transfer sends or stores belongs to the project it started for,
    // and so does a backup waiting to be saved: both end before another
    // project takes its place.
    if (transfer.kind != TransferKind::idle)
        finishTransfer (TransferEnd::projectReplaced);

    if (std::exchange (backup, {}).isValid())
        abandonBackup (PopupTexts::backupCancelledForOtherProject);

    project.tree.removeListener (this);
    project = v6::OvraVekProjectInterface (newProject);
    project.tree.addListener (this);

    // The histories hold actions on the nodes of the project just dropped.
    clearUndoHistories();
}

void ProjectManager::resetProject (const std::string& name)
{
    if (projectUnsaved && ! askOkCancel (PopupTexts::unsavedProjectNewProject))
        return;

    projectUnsaved = false;
    projectFile.reset();
    replaceProject (v6::OvraVekProjectInterface::createTreeEmptyProject (name));

    auto& selected = v6::OvraVekProjectInterface::propSelectedLayouts;
    const auto mask = juce::jlimit (selected.getMinInt(), selected.getMaxInt(), juce::int64 { 1 } << selectedSlot);
    selected.setValueIntToTree (project.tree, mask, nullptr, false);

    layoutManager.loadLayoutTree (getSlotTree (selectedSlot));
    updateFilledLayoutsList();

    if (selectedLayoutCallback)
        selectedLayoutCallback (0, firstSlotOnly());

    layoutManager.setNeedDisplay (true);
}

void ProjectManager::buttonLoadProjectClicked()
{
    if (projectUnsaved && ! askOkCancel (PopupTexts::unsavedProjectNewProject))
        return;

    const auto chosen = DialogSeams::fileChoosers().chooseFileToOpen ("Open Project", layoutManager.getLastOpenDirectory(), projectPattern);
    if (! chosen.has_value() || ! chosen->existsAsFile())
        return;

    layoutManager.setLastOpenDirectory (chosen->getParentDirectory());
    if (! loadProject (*chosen))
        showWarning (PopupTexts::projectLoadError);
}

void ProjectManager::buttonLoadFileClicked()
{
    if (! layoutManager.alertLayoutNeedSave())
        return;

    const auto chosen = DialogSeams::fileChoosers().chooseFileToOpen ("Open Layout", layoutManager.getLastOpenDirectory(), "*.ovk;*.ovproj");
    if (! chosen.has_value() || ! chosen->existsAsFile())
        return;

    layoutManager.setLastOpenDirectory (chosen->getParentDirectory());

    if (file_handler::validateLayoutFileExtension (*chosen))
    {
        if (! loadLayout (*chosen))
            showWarning (PopupTexts::layoutLoadError);
    }
    else if (chosen->hasFileExtension (file_handler::projectExtension))
    {
        openProjectFile (*chosen);
    }
}

void ProjectManager::openProjectFile (const juce::File& file)
{
    // A project file replaces the project, so unsaved project changes are
    // asked about first, whichever way the file came.
    if (projectUnsaved && ! askOkCancel (PopupTexts::unsavedProjectNewProject))
        return;

    if (! loadProject (file))
        showWarning (PopupTexts::projectLoadError);
}

void ProjectManager::fileDropped (juce::File file)
{
    switch (file_handler::getFileType (file))
    {
        case 1:
            openProjectFile (file);
            return;
        case 0:
            if (! layoutManager.alertLayoutNeedSave())
                return;
            if (! loadLayout (file))
                showWarning (PopupTexts::layoutLoadError);
            return;
        default:
            return;
    }
}

bool ProjectManager::loadProject (juce::File file)
{
    const auto loaded = file_handler::loadProjectFile (file);
    if (! loaded.wasOk())
        return false;

    // A converted file is not written back over: its first save asks where.
    projectFile = loaded.wasConverted() ? std::nullopt : std::optional<juce::File> (file);
    replaceProject (loaded.getTree());
    setProjectName (file.getFileNameWithoutExtension());

    layoutManager.loadLayoutTree (getSlotTree (selectedSlot));
    projectUnsaved = false;
    layoutManager.resetLayoutChanged();
    updateFilledLayoutsList();

    if (selectedLayoutCallback)
    {
        SlotFlags all;
        all.fill (true);
        selectedLayoutCallback (0, all);
    }

    tellLeftOut (loaded);
    return true;
}

bool ProjectManager::loadLayout (juce::File file)
{
    const auto loaded = file_handler::loadLayoutFile (file);
    if (! loaded.wasOk())
        return false;

    endBackupBeforeSlotReplaced();

    if (project.fillLayoutInTree (loaded.getTree(), selectedSlot))
    {
        getUndoManager (selectedSlot).clearUndoHistory();
        projectUnsaved = true;
    }

    // A converted file is not written back over: the layout gets no path.
    if (loaded.wasConverted())
        layoutManager.loadLayoutTree (getSlotTree (selectedSlot));
    else
        layoutManager.loadLayoutTreeFromFile (getSlotTree (selectedSlot), file);

    layoutManager.resetLayoutChanged();
    updateFilledLayoutsList();
    tellLeftOut (loaded);
    return true;
}

void ProjectManager::tellLeftOut (const FileLoadResult& loaded)
{
    if (! loaded.getLeftOut().isEmpty())
        CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType::InfoIcon, PopupTexts::contentLeftOut (loaded.getLeftOut()));
}

void ProjectManager::createNewLayout()
{
    if (! layoutManager.alertLayoutNeedSave())
        return;

    endBackupBeforeSlotReplaced();

    if (project.fillLayoutInTree (v6::OvraVekLayoutInterface::createTreeEmptyLayout ("New Layout"), selectedSlot))
    {
        getUndoManager (selectedSlot).clearUndoHistory();
        projectUnsaved = true;
    }

    layoutManager.loadLayoutTree (getSlotTree (selectedSlot));
}

bool ProjectManager::writeProjectFile (const juce::File& file, const juce::ValueTree& contents)
{
    // The project is named after the file it is written to, and keeps its
    // old name and file when the file could not be written.
    const auto name = file.getFileNameWithoutExtension();
    auto written = contents.createCopy();
    written.setProperty (v6::OvraVekProjectInterface::propProjectName.getProperty(), name, nullptr);

    if (const auto result = file_handler::writeTreeToFile (written, file); result != file_handler::WriteResult::written)
    {
        showWarning (file_handler::saveFailureText (result, file));
        return false;
    }

    projectFile = file;
    setProjectName (name);
    projectUnsaved = ! project.tree.isEquivalentTo (written);
    return true;
}

void ProjectManager::saveProjectToFile()
{
    if (! projectFile.has_value())
    {
        saveAsProjectToFile();
        return;
    }

    writeProjectFile (*projectFile, project.tree);
}

void ProjectManager::saveAsProjectToFile()
{
    const bool forBackup = backup.isValid();
    const auto chosen = DialogSeams::fileChoosers().chooseFileToSave ("Save Project", layoutManager.getLastOpenDirectory(), projectPattern, true);
    if (! chosen.has_value() || *chosen == juce::File())
    {
        finishBackup (false);
        return;
    }

    layoutManager.setLastOpenDirectory (chosen->getParentDirectory());

    auto target = *chosen;
    if (target.getFileExtension() != file_handler::projectExtension)
    {
        target = juce::File (target.getFullPathName() + file_handler::projectExtension);
        if (target.exists() && ! askOkCancel (PopupTexts::overwriteExistingFile (target.getFileName())))
        {
            finishBackup (false);
            return;
        }
    }

    // A backup given up while the dialogs were up (its project was replaced)
    // is not written: the project now open is not the controller's.
    if (forBackup && ! backup.isValid())
        return;

    // A backup is written from the layouts the controller sent, whatever
    // was edited since they were stored.
    finishBackup (writeProjectFile (target, forBackup ? backup : project.tree));
}

void ProjectManager::finishBackup (bool saved)
{
    if (! std::exchange (backup, {}).isValid())
        return;

    if (saved)
        deviceLink.startUpdateWhenReady();
    else if (backupAbandonedCallback)
        backupAbandonedCallback();
}

void ProjectManager::abandonBackup (const juce::String& why)
{
    if (backupAbandonedCallback)
        backupAbandonedCallback();

    postWarning (why);
}

// The backup file must hold the eight layouts the controller sent, and the
// update must not erase a layout of which no copy is left.
void ProjectManager::endBackupBeforeSlotReplaced()
{
    if (isPullRunning() && transfer.saveAfter)
        finishTransfer (TransferEnd::slotReplaced);
    else if (std::exchange (backup, {}).isValid())
        abandonBackup (PopupTexts::backupCancelledForReplacedLayout);
}

bool ProjectManager::alertProjectNeedSaveBeforeExit()
{
    return ! projectUnsaved || askOkCancel (PopupTexts::unsavedProjectExit);
}

//==============================================================================
bool ProjectManager::pushProject()
{
    startPush (TransferKind::pushingSlot, { 0, 1, 2, 3, 4, 5, 6, 7 }, true);
    return true;
}

bool ProjectManager::pushLayout (int slot)
{
    return startPush (TransferKind::pushingSlot, { slot }, false);
}

bool ProjectManager::startPush (TransferKind kind, std::vector<int> slots, bool wholeProject)
{
    if (linkHeldByUpdate)
        return false;

    if (transfer.kind != TransferKind::idle)
        finishTransfer (TransferEnd::cancelled);

    transfer.kind = kind;
    transfer.queue = std::move (slots);
    transfer.wholeProject = wholeProject;
    return pushNextSlot();
}

bool ProjectManager::pushNextSlot()
{
    const auto slot = transfer.queue.back();
    transfer.queue.pop_back();
    transfer.slot = slot;

    // A slot that is not sent ends the push there: nothing would complete it.
    const auto notSent = [this, slot] (PushProblem problem)
    {
        transfer.pushProblems.emplace_back (slot, problem);
        finishTransfer (TransferEnd::failed);
        return false;
    };

    auto& sender = deviceLink.getFileTransferMgr();
    if (sender == nullptr)
    {
        // No controller running a compatible firmware: nothing can be sent,
        // this slot or any after it. The push's alert says so.
        transfer.pushProblems.emplace_back (slot, PushProblem::noTransfer);
        finishTransfer (TransferEnd::failed);
        return true;
    }

    const auto layoutRoot = v6::OvraVekLayoutInterface (getSlotTree (slot));
    const auto content = v6::LayoutTagInterface (layoutRoot.revisions.getLastLayoutTagTree()).layout.tree;

    if (! v6::LayoutInterface::checkTreeValid (content))
        return notSent (PushProblem::notValid);

    ds::v6::Layout record;
    v6::LayoutInterface::createDataStruct (content, record);

    ziku::DefaultBinWriter writer;
    if (const auto written = ziku::detail::serializeCustom (record, writer); written.error != nullptr)
    {
        transfer.writerError = written.error;
        return notSent (PushProblem::notWritten);
    }

    // The controller takes at most maxImageSize bytes; the compressor never
    // writes more than that image's stored form, which fills the buffer.
    if (writer.buffer().size() > maxImageSize)
        return notSent (PushProblem::tooLarge);

    const std::uint8_t name[] = { 'L', 'Y', 'T', 'C', static_cast<std::uint8_t> ('0' + slot / 10), static_cast<std::uint8_t> ('0' + slot % 10) };

    // The transfer reads the buffer until it ends or is abandoned; its
    // completion owns the buffer, and the transfer manager owns the
    // completion for exactly that long.
    auto buffer = std::make_shared<std::vector<std::uint8_t>> (pushBufferSize, std::uint8_t { 0 });
    const auto length = mpak::details::compress_inplace_all (writer.buffer().data(), writer.buffer().size(), buffer->data());

    // Started first: a send that ends at once ends the push, or starts the
    // next slot's guard, before SendFile returns.
    startTimer (slotGuardTimerId, slotExchangeLimitMs);

    const auto serial = ++sendSerial;
    juce::WeakReference<ProjectManager> self (this);
    const auto sent = sender->SendFile (ovra_2::controllerDeviceId, name, sizeof (name), buffer->data(), length, [self, serial, buffer] (bool success)
                                        {
                                            if (auto* manager = self.get())
                                                manager->slotSent (serial, success); });
    if (! sent)
        return notSent (PushProblem::notSent);

    return true;
}

void ProjectManager::slotSent (unsigned serial, bool success)
{
    if (serial != sendSerial || ! isPushRunning())
        return;

    stopTimer (slotGuardTimerId);

    // A failed transfer does not stop the push: the next slot follows.
    if (! success)
        transfer.pushProblems.emplace_back (transfer.slot, PushProblem::notSent);

    if (! transfer.queue.empty())
    {
        pushNextSlot();
        return;
    }

    finishTransfer (TransferEnd::done);
}

void ProjectManager::enableLiveMode (bool on)
{
    // A push that is running is left to end on its own; the live timer waits for it.
    if (on)
    {
        layoutManager.setNeedDisplay (true);
        startTimer (liveTimerId, livePeriodMs);
    }
    else
    {
        stopTimer (liveTimerId);
    }
}

//==============================================================================
bool ProjectManager::pullProject (bool saveAfter)
{
    if (linkHeldByUpdate)
        return false;

    if (projectUnsaved && ! askOkCancel (PopupTexts::unsavedProjectPullingProject))
        return false;

    if (liveCallback)
        liveCallback (false);

    // A push cut short leaves the controller with layouts of two projects:
    // the push names the layouts it did not send.
    if (transfer.kind != TransferKind::idle)
        finishTransfer (isPushRunning() ? TransferEnd::pullStarted : TransferEnd::cancelled);

    transfer.kind = TransferKind::pullingSlot;
    transfer.queue = { 0, 1, 2, 3, 4, 5, 6, 7 };
    transfer.saveAfter = saveAfter;

    pullPopup.setVisible (true);
    pullPopup.getPullComponent().setProgress (0.0);

    startTimer (pullRequestTimerId, pullRequestDelay);
    startTimer (pullRetryTimerId, pullRetryPeriod);
    return true;
}

void ProjectManager::sendLayoutRequest()
{
    transfer.awaitingAnswer = true;
    startTimer (slotGuardTimerId, slotExchangeLimitMs);

    // A request that reached no port gets no answer: the pull has failed.
    if (! deviceLink.sendToOutputs (ovra_2::layoutPullRequest (transfer.slot)))
        finishTransfer (TransferEnd::failed);
}

void ProjectManager::timerCallback (int timerID)
{
    switch (timerID)
    {
        case liveTimerId:
            if (transfer.kind == TransferKind::idle && ! linkHeldByUpdate && layoutManager.getNeedDisplay())
            {
                layoutManager.setNeedDisplay (false);
                startPush (TransferKind::live, { selectedSlot }, false);
            }
            break;

        case pullRequestTimerId:
            stopTimer (pullRequestTimerId);
            if (! isPullRunning() || transfer.queue.empty())
                break;

            transfer.slot = transfer.queue.back();
            transfer.queue.pop_back();
            sendLayoutRequest();
            break;

        case pullRetryTimerId:
            if (! isPullRunning())
                stopTimer (pullRetryTimerId);
            else if (isAnswerOnItsWay())
                break; // a request now would make the controller start its answer over
            else
                pullTryFailed();
            break;

        case slotGuardTimerId:
            stopTimer (slotGuardTimerId);
            if (isPullRunning() && transfer.awaitingAnswer)
            {
                // The answer has had its time: one that keeps starting over
                // would hold the pull for ever. The controller is told to
                // stop it, between two of its starts too, and the request
                // counts as a try.
                if (auto& transferManager = deviceLink.getFileTransferMgr())
                    transferManager->SendCancel (ovra_2::controllerDeviceId);
                startTimer (pullRetryTimerId, pullRetryPeriod);
                pullTryFailed();
            }
            else if (isPushRunning())
            {
                // A send the controller holds ends, on the wire too, as a
                // send that failed: the push goes on with its next slot.
                if (auto& transferManager = deviceLink.getFileTransferMgr())
                    transferManager->CancelSend();
                slotSent (sendSerial, false);
            }
            break;

        default:
            break;
    }
}

void ProjectManager::pullTryFailed()
{
    if (++transfer.retries >= pullTries)
        finishTransfer (TransferEnd::failed);
    else if (transfer.slot >= 0)
        sendLayoutRequest();
}

bool ProjectManager::isAnswerOnItsWay()
{
    const auto& transferManager = deviceLink.getFileTransferMgr();
    return transfer.awaitingAnswer && transferManager != nullptr && transferManager->isReceiving();
}

void ProjectManager::layoutPacketReceived()
{
    // The retry counts from the last packet received, so a long answer on a
    // slow link is never cut off by a repeated request.
    if (isPullRunning() && transfer.awaitingAnswer)
        startTimer (pullRetryTimerId, pullRetryPeriod);
}

void ProjectManager::fileTransfersAbandoned()
{
    if (transfer.kind != TransferKind::idle)
        finishTransfer (TransferEnd::linkLost);
}

void ProjectManager::firmwareUpdateHoldsLink (bool held)
{
    linkHeldByUpdate = held;

    // The controller is about to reboot: what it was sent or asked for is
    // ended on the wire now, while its firmware still takes the CANCEL.
    if (held && transfer.kind != TransferKind::idle)
    {
        cancelFileOnItsWay (transfer);
        finishTransfer (TransferEnd::linkLost);
    }
}

//==============================================================================
void ProjectManager::finishTransfer (TransferEnd end)
{
    const auto ended = std::exchange (transfer, Transfer {});

    // A completion still on its way belongs to the transfer that ended here.
    ++sendSerial;
    stopTimer (pullRequestTimerId);
    stopTimer (pullRetryTimerId);
    stopTimer (slotGuardTimerId);

    // A transfer given up while the controller still answers is ended on the wire.
    if (end == TransferEnd::cancelled || end == TransferEnd::projectReplaced || end == TransferEnd::slotReplaced || end == TransferEnd::pullStarted)
        cancelFileOnItsWay (ended);

    switch (ended.kind)
    {
        case TransferKind::pushingSlot:
        case TransferKind::live:
            finishPush (ended, end);
            break;
        case TransferKind::pullingSlot:
            finishPull (ended, end);
            break;
        case TransferKind::idle:
            break;
    }
}

void ProjectManager::cancelFileOnItsWay (const Transfer& ended)
{
    auto& transferManager = deviceLink.getFileTransferMgr();
    if (transferManager == nullptr)
        return;

    switch (ended.kind)
    {
        case TransferKind::pushingSlot:
        case TransferKind::live:
            transferManager->CancelSend();
            break;
        case TransferKind::pullingSlot:
            // The controller stops sending the layout that answers the request out.
            if (ended.awaitingAnswer && transferManager->isReceiving())
                transferManager->SendCancel (ovra_2::controllerDeviceId);
            break;
        case TransferKind::idle:
            break;
    }
}

void ProjectManager::finishPush (const Transfer& ended, TransferEnd end)
{
    auto problems = ended.pushProblems;
    juce::StringArray lines;

    switch (end)
    {
        case TransferEnd::done:
            // Every slot went its way, failed transfers included.
            for (const auto& message : ovra_2::slotSelection (selectedSlot))
                deviceLink.sendToOutputs (message);

            if (ended.wholeProject)
                deviceLink.sendToOutputs (ovra_2::endOfProjectPush());
            break;

        case TransferEnd::linkLost:
        case TransferEnd::pullStarted:
            // The slot in flight and those after it were not sent.
            problems.emplace_back (ended.slot, PushProblem::notSent);
            for (auto slot = ended.queue.rbegin(); slot != ended.queue.rend(); ++slot)
                problems.emplace_back (*slot, PushProblem::notSent);
            break;

        case TransferEnd::projectReplaced:
            // Live mode sends the selected slot of the project now open by itself.
            if (ended.kind != TransferKind::live)
                lines.add (PopupTexts::pushCancelledForOtherProject);
            break;

        case TransferEnd::failed:
        case TransferEnd::cancelled:
        case TransferEnd::slotReplaced:
            break;
    }

    // A push that stopped at a slot sent none of the slots after it.
    std::vector<int> notReached;
    if (end == TransferEnd::failed)
        for (auto slot = ended.queue.rbegin(); slot != ended.queue.rend(); ++slot)
            notReached.push_back (*slot + 1);

    // One alert after the push names every slot that was not sent and why.
    std::vector<int> notSent;

    for (const auto& [slot, problem] : problems)
    {
        switch (problem)
        {
            case PushProblem::notValid:
                lines.add (PopupTexts::layoutNotValidForPush (slot + 1));
                break;
            case PushProblem::notWritten:
                lines.add (PopupTexts::layoutImageNotWritten (slot + 1, ended.writerError));
                break;
            case PushProblem::tooLarge:
                lines.add (PopupTexts::layoutTooLargeForController (slot + 1));
                break;
            case PushProblem::noTransfer:
            {
                std::vector<int> numbers { slot + 1 };
                numbers.insert (numbers.end(), notReached.begin(), notReached.end());
                lines.add (PopupTexts::layoutsNotSentWithoutTransfer (numbers));
                notReached.clear();
                break;
            }
            case PushProblem::notSent:
                notSent.push_back (slot + 1);
                break;
        }
    }

    if (! notReached.empty())
        lines.add (PopupTexts::layoutsNotSentAfterStop (notReached, ended.slot + 1));

    if (! notSent.empty())
        lines.add (end == TransferEnd::pullStarted ? PopupTexts::layoutsNotSentBeforePull (notSent)
                                                   : PopupTexts::layoutTransferFailed (notSent));

    if (! lines.isEmpty())
        postWarning (lines.joinIntoString ("\n"));
}

void ProjectManager::finishPull (const Transfer& ended, TransferEnd end)
{
    auto& panel = pullPopup.getPullComponent();

    if (end == TransferEnd::projectReplaced || end == TransferEnd::slotReplaced)
    {
        pullPopup.setProcessState (false);
        pullPopup.setVisible (false);

        if (end == TransferEnd::slotReplaced)
        {
            // The slots stored so far stay, as after a pull that failed;
            // the layout about to be put into a slot is the user's to keep.
            if (! ended.storedSlots.empty())
            {
                followSelectedSlot();
                updateFilledLayoutsList();
            }

            abandonBackup (PopupTexts::backupCancelledForReplacedLayout);
        }
        else if (ended.saveAfter)
        {
            // What was stored so far went with the project that was replaced.
            abandonBackup (PopupTexts::backupCancelledForOtherProject);
        }
        else
        {
            postWarning (PopupTexts::pullCancelledForOtherProject);
        }
        return;
    }

    std::vector<int> unread;
    for (const auto slot : ended.unreadSlots)
        unread.push_back (slot + 1);

    std::vector<std::pair<int, LoadReport>> leftOut;
    for (const auto& [slot, report] : ended.leftOutSlots)
        leftOut.emplace_back (slot + 1, report);

    if (! ended.storedSlots.empty())
    {
        followSelectedSlot();
        updateFilledLayoutsList();
    }

    if (end != TransferEnd::done)
    {
        // Slots already stored stay, and made the project unsaved as they
        // were; the others keep what they held. The user is told which is
        // which, and what the stored ones could not keep.
        panel.notifyError();

        if (! ended.storedSlots.empty())
        {
            std::vector<int> replaced, unchanged;
            for (const auto slot : ended.storedSlots)
                replaced.push_back (slot + 1);
            for (int slot = numSlots; --slot >= 0;)
                if (std::find (ended.storedSlots.begin(), ended.storedSlots.end(), slot) == ended.storedSlots.end())
                    unchanged.push_back (slot + 1);

            juce::StringArray lines { PopupTexts::pullFailedPartWay (replaced, unchanged) };
            if (! unread.empty() || ! leftOut.empty())
                lines.add (PopupTexts::pulledLayoutsIncomplete (unread, leftOut));
            postWarning (lines.joinIntoString ("\n"));
        }

        if (ended.saveAfter && backupAbandonedCallback)
            backupAbandonedCallback();
        return;
    }

    panel.setProgress (1.0);

    // Dialogs are modal: none may run inside the transfer's callback.
    if (ended.saveAfter)
    {
        // The project as the pull left it, with each slot as it was stored:
        // edits made since then stay in the project only.
        backup = project.tree.createCopy();
        v6::OvraVekProjectInterface pulled (backup);
        for (int slot = 0; slot < numSlots; ++slot)
            pulled.fillLayoutInTree (ended.pulledLayouts[static_cast<std::size_t> (slot)], slot);

        juce::WeakReference<ProjectManager> self (this);
        juce::MessageManager::callAsync ([self, unread, leftOut]
                                         {
                                             if (auto* manager = self.get())
                                                 manager->continueBackup (unread, leftOut); });
    }
    else if (! unread.empty() || ! leftOut.empty())
    {
        postWarning (PopupTexts::pulledLayoutsIncomplete (unread, leftOut));
    }
}

void ProjectManager::continueBackup (std::vector<int> unreadLayouts, std::vector<std::pair<int, LoadReport>> leftOutLayouts)
{
    // A project replaced since the pull ended has abandoned the backup.
    if (! backup.isValid())
        return;

    // The update erases the controller's layouts: a backup that could not
    // keep all of them goes on only when the user agrees.
    if ((! unreadLayouts.empty() || ! leftOutLayouts.empty())
        && CustomGeneralPopUp::createYesNoAlertWindow (juce::MessageBoxIconType::WarningIcon, PopupTexts::incompleteBackup (unreadLayouts, leftOutLayouts)) != 1)
    {
        finishBackup (false);
        return;
    }

    saveAsProjectToFile();
}

void ProjectManager::followSelectedSlot()
{
    const auto slotTree = getSlotTree (selectedSlot);
    if (layoutManager.getGlobalLayoutTree() != slotTree)
        layoutManager.loadLayoutTree (slotTree);
}

//==============================================================================
template <>
ds::v6::Layout ProjectManager::processRawLayoutData<ds::v6::Layout> (std::span<const std::uint8_t> image, bool compressed)
{
    return pulled_layout::readVersion6Image (image, compressed);
}

void ProjectManager::layoutReceivedFromPadRaw (std::vector<std::uint8_t> image, bool compressed)
{
    // Only an answer to a request that is out is stored; anything else the
    // controller sends on its own is not the user's to lose a slot to.
    if (! isPullRunning() || ! transfer.awaitingAnswer)
        return;

    storePulledLayout (pulled_layout::decode (image, compressed));
}

void ProjectManager::layoutReceivedFromPad (ds::v6::Layout layout)
{
    if (isPullRunning() && transfer.awaitingAnswer)
        storePulledLayout (pulled_layout::readable (std::move (layout)));
}

void ProjectManager::storePulledLayout (pulled_layout::Decoded pulled)
{
    stopTimer (pullRetryTimerId);
    stopTimer (slotGuardTimerId);
    transfer.awaitingAnswer = false;

    const auto slot = transfer.slot;
    auto readable = pulled.readable;
    auto root = pulled_layout::layoutRoot (std::move (pulled.layout), slot);
    if (! root.isValid())
    {
        root = pulled_layout::emptyLayoutRoot (slot);
        readable = false;
    }

    // The project differs from its file from the moment a slot takes
    // another layout, whatever ends the pull afterwards.
    const bool changesTheSlot = ! getSlotTree (slot).isEquivalentTo (root);
    if (project.fillLayoutInTree (root, slot))
    {
        getUndoManager (slot).clearUndoHistory();
        transfer.storedSlots.push_back (slot);
        projectUnsaved = projectUnsaved || changesTheSlot;
    }

    if (readable && ! pulled.leftOut.isEmpty())
        transfer.leftOutSlots.emplace_back (slot, pulled.leftOut);

    // A backup keeps the layout apart from the slot, which the user may edit.
    if (transfer.saveAfter)
        transfer.pulledLayouts[static_cast<std::size_t> (slot)] = root.createCopy();

    if (! readable)
        transfer.unreadSlots.push_back (slot);

    // The canvas never edits a tree the project no longer holds.
    if (slot == selectedSlot)
        followSelectedSlot();

    if (transfer.queue.empty())
    {
        finishTransfer (TransferEnd::done);
        return;
    }

    // Slot 1 would report 1, which ends the pull display before slot 0 arrives.
    pullPopup.getPullComponent().setProgress (std::min (static_cast<float> (16 - slot) / 15.0f, 0.99f));
    transfer.retries = 0;
    startTimer (pullRequestTimerId, pullRequestDelay);
    startTimer (pullRetryTimerId, pullRetryPeriod);
}
