#include "app/ProjectManager.h"

#include "app/CustomGeneralPopUp.h"
#include "app/DialogSeams.h"
#include "app/ProjectPullPopup.h"
#include "app/TextTables.h"
#include "app/file_handler.h"

#include <device/midi_parsing_ovra_2.h>
#include <model/data_structure_conversion.h>
#include <model/layout_image.h>
#include <model/mpak.h>
#include <tree/LayoutUtils.h>

#include <algorithm>
#include <stdexcept>

namespace ds = data_structure;
namespace v6 = vt_struct::v6;

namespace
{
const juce::String projectPattern { "*.ovproj" };

/** Image sizes of the fixed-size layout records. */
constexpr std::size_t legacyImageSize (int major) { return major <= 3 ? 12320 : 7880; }

/** Bytes of a received image needed to find its version. */
constexpr std::size_t versionHeadSize = 20;

ProjectManager::SlotFlags firstSlotOnly() { return { true, false, false, false, false, false, false, false }; }

ds::v6::Layout startRecord()
{
    ds::v6::Layout layout;
    layout.uniqueID = ~std::uint64_t { 0 };
    layout.version = ds::v1::Version::empty();
    return layout;
}

/** The version-6 layout of a fixed-size image of versions 1 to 5. A raw image
    gives its first bytes, padded with 0xFF when it arrived short; a
    compressed one must decode to exactly the record's size, otherwise the
    record is read from its start values and ends without elements. */
ds::v6::Layout decodeLegacy (int major, std::span<const std::uint8_t> image, bool compressed)
{
    const auto size = legacyImageSize (major);
    std::vector<std::uint8_t> record (size, 0xFF);

    if (compressed)
    {
        std::vector<std::uint8_t> decoded (size);
        if (mpak::decompress (image.data(), image.size(), decoded.data(), decoded.size()) != size)
            return startRecord();

        record = std::move (decoded);
    }
    else
    {
        std::copy_n (image.begin(), std::min (size, image.size()), record.begin());
    }

    return data_structure_conversion::layoutFromImage (record).layout;
}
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
    juce::MessageManager::callAsync ([message]
                                     { CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType::WarningIcon, message); });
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

    if (project.fillLayoutInTree (v6::OvraVekLayoutInterface::createTreeEmptyLayout ("New Layout"), selectedSlot))
    {
        getUndoManager (selectedSlot).clearUndoHistory();
        projectUnsaved = true;
    }

    layoutManager.loadLayoutTree (getSlotTree (selectedSlot));
}

bool ProjectManager::writeProjectFile()
{
    setProjectName (projectFile->getFileNameWithoutExtension());

    if (! file_handler::writeTreeToFile (project.tree, *projectFile))
    {
        showWarning (PopupTexts::fileWriteError (projectFile->getFullPathName()));
        return false;
    }

    projectUnsaved = false;
    return true;
}

void ProjectManager::saveProjectToFile()
{
    if (! projectFile.has_value())
    {
        saveAsProjectToFile();
        return;
    }

    writeProjectFile();
}

void ProjectManager::saveAsProjectToFile()
{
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

    const auto previous = projectFile;
    projectFile = target;
    const auto written = writeProjectFile();
    if (! written)
        projectFile = previous;

    finishBackup (written);
}

void ProjectManager::finishBackup (bool saved)
{
    if (! saveAfterPull)
        return;

    saveAfterPull = false;

    if (saved)
        deviceLink.startUpdateWhenReady();
    else if (backupAbandonedCallback)
        backupAbandonedCallback();
}

bool ProjectManager::alertProjectNeedSaveBeforeExit()
{
    return ! projectUnsaved || askOkCancel (PopupTexts::unsavedProjectExit);
}

//==============================================================================
bool ProjectManager::pushLayout (int slot)
{
    const auto layoutRoot = v6::OvraVekLayoutInterface (getSlotTree (slot));
    const auto content = v6::LayoutTagInterface (layoutRoot.revisions.getLastLayoutTagTree()).layout.tree;

    if (! v6::LayoutInterface::checkTreeValid (content))
        return false;

    ds::v6::Layout record;
    v6::LayoutInterface::createDataStruct (content, record);

    ziku::DefaultBinWriter writer;
    const auto written = ziku::detail::serializeCustom (record, writer);

    // The controller takes at most maxImageSize bytes; the compressor never
    // writes more than that image's stored form, which fills the buffer.
    if (written.error != nullptr || writer.buffer().size() > maxImageSize)
    {
        tooLargeSlot = slot;
        return false;
    }

    const std::uint8_t name[] = { 'L', 'Y', 'T', 'C', static_cast<std::uint8_t> ('0' + slot / 10), static_cast<std::uint8_t> ('0' + slot % 10) };

    auto buffer = std::make_unique<std::uint8_t[]> (pushBufferSize);
    const auto length = mpak::details::compress_inplace_all (writer.buffer().data(), writer.buffer().size(), buffer.get());

    if (auto& transfer = deviceLink.getFileTransferMgr())
    {
        // The transfer keeps reading the buffer until it completes; a send
        // started here replaces the previous one, whose buffer goes after it.
        auto previous = std::exchange (pushBuffer, std::move (buffer));
        juce::WeakReference<ProjectManager> self (this);
        pushInFlight = transfer->SendFile (ovra_2::controllerDeviceId, name, sizeof (name), pushBuffer.get(), length, [self] (bool success)
                                           {
                                               if (auto* manager = self.get())
                                                   manager->pushCompleted (success); });
        previous.reset();
    }

    return true;
}

void ProjectManager::pushCompleted (bool success)
{
    pushInFlight = false;
    pushBuffer.reset();

    if (! success)
        failedTransfers.push_back (pushSlot);

    if (! pushQueue.empty())
    {
        pushSlot = pushQueue.back();
        pushQueue.pop_back();

        if (! pushLayout (pushSlot) || ! pushInFlight)
            endProjectPush();

        return;
    }

    for (const auto& message : ovra_2::slotSelection (selectedSlot))
        deviceLink.sendToOutputs (message);

    if (projectPushRunning)
    {
        projectPushRunning = false;
        deviceLink.sendToOutputs (ovra_2::endOfProjectPush());
    }

    reportPushProblems();
}

void ProjectManager::endProjectPush()
{
    projectPushRunning = false;
    pushQueue.clear();
    reportPushProblems();
}

void ProjectManager::reportPushProblems()
{
    if (tooLargeSlot.has_value())
        postWarning (PopupTexts::layoutTooLargeForController (*tooLargeSlot + 1));

    for (const auto slot : failedTransfers)
        postWarning (PopupTexts::layoutTransferFailed (slot + 1));

    tooLargeSlot.reset();
    failedTransfers.clear();
}

bool ProjectManager::pushProject()
{
    pushQueue = { 0, 1, 2, 3, 4, 5, 6, 7 };
    failedTransfers.clear();
    tooLargeSlot.reset();
    projectPushRunning = true;

    pushSlot = pushQueue.back();
    pushQueue.pop_back();

    // A slot that is not sent (invalid, too large, or no controller to send
    // to) ends the project push: nothing would ever complete it.
    if (! pushLayout (pushSlot) || ! pushInFlight)
        endProjectPush();

    return true;
}

void ProjectManager::enableLiveMode (bool on)
{
    projectPushRunning = false;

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
    if (projectUnsaved && ! askOkCancel (PopupTexts::unsavedProjectPullingProject))
        return false;

    pullQueue = { 0, 1, 2, 3, 4, 5, 6, 7 };

    if (liveCallback)
        liveCallback (false);

    pullPopup.setVisible (true);
    pullPopup.getPullComponent().setProgress (0.0);

    pullRetryCount = 0;
    saveAfterPull = saveAfter;
    awaitingLayout = false;
    pullRunning = true;

    startTimer (pullRequestTimerId, pullRequestDelay);
    startTimer (pullRetryTimerId, pullRetryPeriod);
    return true;
}

void ProjectManager::sendLayoutRequest (int slot)
{
    awaitingLayout = true;
    deviceLink.sendToOutputs (ovra_2::layoutPullRequest (slot));
}

void ProjectManager::endPull()
{
    stopTimer (pullRequestTimerId);
    stopTimer (pullRetryTimerId);
    awaitingLayout = false;
    pullRunning = false;
}

void ProjectManager::timerCallback (int timerID)
{
    switch (timerID)
    {
        case liveTimerId:
            if (layoutManager.getNeedDisplay() && ! projectPushRunning)
            {
                layoutManager.setNeedDisplay (false);
                pushSlot = selectedSlot;
                if (! pushLayout (selectedSlot))
                    reportPushProblems();
            }
            break;

        case pullRequestTimerId:
            stopTimer (pullRequestTimerId);
            if (pullQueue.empty())
                break;

            pullSlot = pullQueue.back();
            pullQueue.pop_back();
            sendLayoutRequest (*pullSlot);
            break;

        case pullRetryTimerId:
            if (++pullRetryCount >= pullTries)
            {
                endPull();
                pullPopup.getPullComponent().notifyError();

                if (saveAfterPull)
                {
                    saveAfterPull = false;
                    if (backupAbandonedCallback)
                        backupAbandonedCallback();
                }
            }
            else if (pullSlot.has_value())
            {
                sendLayoutRequest (*pullSlot);
            }
            break;

        default:
            break;
    }
}

//==============================================================================
ds::v6::Layout ProjectManager::emptyLayout()
{
    ds::v6::Layout layout;
    layout.uniqueID = ~std::uint64_t { 0 };
    layout.version = LayoutUtils::ovraDataVersion;
    return layout;
}

template <>
ds::v6::Layout ProjectManager::processRawLayoutData<ds::v6::Layout> (std::span<const std::uint8_t> image, bool compressed)
{
    std::vector<std::uint8_t> decoded;

    if (compressed)
    {
        decoded.assign (maxImageSize, 0);
        const auto length = mpak::decompress (image.data(), image.size(), decoded.data(), decoded.size());
        if (length == 0)
            return startRecord();

        decoded.resize (length);
        image = decoded;
    }

    auto result = data_structure_conversion::layoutFromImage (image);
    if (result.error != data_structure_conversion::LayoutImageError::none)
        throw std::invalid_argument ("the layout image does not read as a version-6 layout");

    return std::move (result.layout);
}

ds::v6::Layout ProjectManager::decodeReceivedLayout (std::span<const std::uint8_t> image, bool compressed)
{
    std::array<std::uint8_t, versionHeadSize> head {};

    if (compressed)
    {
        mpak::OnlineDecompressor decoder (image.data(), image.size(), maxImageSize);
        for (auto& byte : head)
        {
            const auto next = decoder.GetNext();
            if (next == 0)
                return emptyLayout();

            byte = static_cast<std::uint8_t> (next & 0xFF);
        }
    }
    else
    {
        if (image.size() < versionHeadSize)
            return emptyLayout();

        std::copy_n (image.begin(), head.size(), head.begin());
    }

    try
    {
        const int major = head[data_structure_conversion::kImageMajorVersionOffset];

        if (major >= 1 && major <= 5)
            return decodeLegacy (major, image, compressed);

        if (major == 6)
            return processRawLayoutData<ds::v6::Layout> (image, compressed);
    }
    catch (const std::exception&)
    {
    }

    return emptyLayout();
}

juce::ValueTree ProjectManager::pulledLayoutRoot (ds::v6::Layout layout, int slot)
{
    const auto name = "LayoutTouch_" + std::to_string (slot + 1);
    const auto emptyRoot = [&name]
    { return v6::OvraVekLayoutInterface::createTreeFromDataStruct (name, LayoutUtils::ovraVekVersion, { emptyLayout() }); };

    LayoutUtils::removeKeyboardsWithoutKind (layout);

    try
    {
        auto root = v6::OvraVekLayoutInterface::createTreeFromDataStruct (name, LayoutUtils::ovraVekVersion, { layout });
        if (v6::OvraVekLayoutInterface::checkTreeValid (root))
            return root;
    }
    catch (const std::exception&)
    {
    }

    return emptyRoot();
}

void ProjectManager::layoutReceivedFromPadRaw (std::vector<std::uint8_t> image, bool compressed)
{
    // Only an answer to a request that is out is stored; anything else the
    // controller sends on its own is not the user's to lose a slot to.
    if (! awaitingLayout || ! pullSlot.has_value())
        return;

    layoutReceivedFromPad (decodeReceivedLayout (image, compressed));
}

void ProjectManager::layoutReceivedFromPad (const ds::v2::Layout& layout)
{
    layoutReceivedFromPad (data_structure_conversion::convertLayout (layout));
}

void ProjectManager::layoutReceivedFromPad (const ds::v5::Layout& layout)
{
    layoutReceivedFromPad (data_structure_conversion::convertLayout (layout));
}

void ProjectManager::layoutReceivedFromPad (ds::v6::Layout layout)
{
    if (! pullSlot.has_value())
        return;

    stopTimer (pullRetryTimerId);
    awaitingLayout = false;

    const auto slot = *pullSlot;
    if (project.fillLayoutInTree (pulledLayoutRoot (std::move (layout), slot), slot))
        getUndoManager (slot).clearUndoHistory();

    auto& panel = pullPopup.getPullComponent();

    if (pullQueue.empty())
    {
        endPull();
        panel.setProgress (1.0);
        layoutManager.loadLayoutTree (getSlotTree (selectedSlot));
        updateFilledLayoutsList();
        projectUnsaved = true;

        // The save dialog is modal: it must not run inside the transfer's callback.
        if (saveAfterPull)
        {
            juce::WeakReference<ProjectManager> self (this);
            juce::MessageManager::callAsync ([self]
                                             {
                                                 if (auto* manager = self.get())
                                                     manager->saveAsProjectToFile(); });
        }
        return;
    }

    // Slot 1 would report 1, which ends the pull display before slot 0 arrives.
    panel.setProgress (std::min (static_cast<float> (16 - slot) / 15.0f, 0.99f));
    pullRetryCount = 0;
    startTimer (pullRequestTimerId, pullRequestDelay);
    startTimer (pullRetryTimerId, pullRetryPeriod);
}
