#pragma once

#include "app/LayoutManager.h"
#include "app/LayoutSelectorListener.h"
#include "app/PulledLayout.h"
#include "app/file_handler.h"

#include <device/MidiSysexInterface.h>
#include <model/legacy_records.h>
#include <model/project_records.h>
#include <tree/ValueTreeStruct_v6.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class ProjectPullPopup;

/**
    The open project: eight layout slots with one undo history each, the
    layout manager that holds the selected slot for editing, and the project's
    file and unsaved state. It carries out the project and layout file
    commands, sends layouts to the controller (one slot, the whole project,
    or the selected slot again after each edit in live mode) and pulls the
    controller's eight layouts back into the project.

    One transfer runs at a time, held in one state: idle, pushing a slot
    (alone or as part of the whole project), pulling a slot, or a live push
    of the selected slot. Every way a transfer can end (done, failed,
    cancelled by a newer one or by the project being replaced, or the
    controller lost) leaves it through finishTransfer, which clears the
    state, reports what went wrong and, after a pull, puts the layout
    manager and the filled-slot flags back on the trees the project holds.
    Each slot's exchange is bounded in time, whatever the controller sends,
    so every transfer ends and is reported.

    A transfer belongs to the project it started for: opening a project,
    starting a new one or dropping a project file ends it first, and so
    abandons a firmware backup not yet saved. A backup file holds exactly the
    layouts the controller sent: each is kept apart as a copy when its slot
    is stored, and the file is written from those copies, so no edit of the
    project made meanwhile reaches it. A layout put into a slot (a layout
    file opened or dropped, or a new layout) while the backup is pulled or
    waits for its save ends the backup too. A pull started while a push runs ends the push, and the user is told
    which layouts it did not send.

    Alerts raised from the device link, the transfer manager or a timer are
    posted to the message loop rather than opened inside the callback, so no
    modal loop ever runs underneath one of them. Message thread only.
*/
class ProjectManager final : public LayoutSelectorListener
    , public LayoutChangedListener
    , public juce::MultiTimer
    , public juce::KeyListener
    , public juce::ValueTree::Listener
    , public OvraLayoutReceiver
{
public:
    using SlotFlags = std::array<bool, 8>;

    static constexpr int numSlots = 8;
    static constexpr int liveTimerId = 0;
    static constexpr int pullRequestTimerId = 1;
    static constexpr int pullRetryTimerId = 2;
    /** Bounds each slot's exchange, whatever the controller sends: the
        answer to a pull's request, or a pushed slot's send. */
    static constexpr int slotGuardTimerId = 3;
    static constexpr int livePeriodMs = 250;
    /** The longest a slot's exchange may take: a few times the largest
        layout's transfer on a slow link. An answer that keeps starting over
        counts as a try once it has had this long; a send that the
        controller holds (WAIT, or NAK after NAK) fails. */
    static constexpr int slotExchangeLimitMs = 15000;
    /** The largest layout image the controller takes; its stored (worst
        case) compressed form fills the push buffer exactly. */
    static constexpr std::size_t maxImageSize = 16384;
    static constexpr std::size_t pushBufferSize = 16390;

    /** What is being exchanged with the controller. */
    enum class TransferKind
    {
        idle,
        pushingSlot, // one slot, or the slots of a project push one after another
        pullingSlot, // the slots of a pull, one after another
        live // the selected slot, sent again after an edit in live mode
    };

    /** How a transfer ended. */
    enum class TransferEnd
    {
        done, // every slot went its way (a push may still have failed slots)
        failed, // stopped at a slot: not valid, not sent, or no answer
        cancelled, // replaced by a newer transfer
        projectReplaced, // the project it ran for was replaced
        slotReplaced, // a layout was put into a slot of the backup it pulled
        pullStarted, // a push replaced by a pull
        linkLost // the controller was lost, or its transfer manager replaced
    };

    ProjectManager (MidiSysexInterface& deviceLink, ProjectPullPopup& pullPopup);
    ~ProjectManager() override;

    //==============================================================================
    void layoutSelectionChanged (SlotFlags& flags, int index) override;
    void currentLayoutChanged() override;
    void timerCallback (int timerID) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void setColourNonEmptyLayoutsCb (std::function<void (SlotFlags)> callback) { colourCallback = std::move (callback); }
    void setSelectedLayoutCb (std::function<void (int, SlotFlags)> callback) { selectedLayoutCallback = std::move (callback); }
    void setLiveEnableCb (std::function<void (bool)> callback) { liveCallback = std::move (callback); }
    void setUpdateProjectNameCb (std::function<void (const std::string&)> callback) { projectNameCallback = std::move (callback); }
    /** Called instead of starting the firmware update when the backup before
        it could not be made: the pull failed, the save dialog was cancelled
        or the project file could not be written. */
    void setBackupAbandonedCb (std::function<void()> callback) { backupAbandonedCallback = std::move (callback); }

    //==============================================================================
    // Project and layout files.

    void resetProject (const std::string& name);
    void buttonLoadProjectClicked();
    /** Writes the project file, or asks for one when there is none. */
    void saveProjectToFile();
    void saveAsProjectToFile();
    void buttonLoadFileClicked();
    void createNewLayout();
    void fileDropped (juce::File file);
    bool loadProject (juce::File file);
    bool loadLayout (juce::File file);
    /** True when the window may close. */
    bool alertProjectNeedSaveBeforeExit();
    void updateFilledLayoutsList();

    //==============================================================================
    // The controller.

    /** Sends the eight slots, 7 down to 0, then selects the selected slot and
        closes the project push. Always true. */
    bool pushProject();
    /** Sends one slot. False, with nothing sent, when its layout is not valid
        or its image cannot be written or is too large for the controller;
        the user is told why once the push has ended. A push that stops at a
        slot, or finds no transfer manager, names every layout it did not send. */
    bool pushLayout (int slot);
    /** Asks the controller for its eight layouts. False when the user keeps
        the unsaved project. */
    bool pullProject (bool saveAfterPull);
    void enableLiveMode (bool on);

    /** Stores an answer to the request that is out; anything else is ignored. */
    void layoutReceivedFromPadRaw (std::vector<std::uint8_t> image, bool compressed) override;
    /** An answer to the request that is out is on its way: the request is
        not repeated while its packets keep coming. */
    void layoutPacketReceived() override;
    /** Ends the transfer that is running, as the controller was lost. */
    void fileTransfersAbandoned() override;
    /** A firmware update takes the link: the transfer that runs is ended on
        the wire and reported as when the controller is lost, and no push,
        pull, retry or live send starts until the link is given back. */
    void firmwareUpdateHoldsLink (bool held) override;
    void layoutReceivedFromPad (data_structure::v6::Layout layout);

    /** Reads a version-6 image, compressed or not (see pulled_layout). */
    template <typename Layout>
    static Layout processRawLayoutData (std::span<const std::uint8_t> image, bool compressed);

    TransferKind getTransferKind() const noexcept { return transfer.kind; }
    bool isPullRunning() const noexcept { return transfer.kind == TransferKind::pullingSlot; }
    bool isPushRunning() const noexcept { return transfer.kind == TransferKind::pushingSlot || transfer.kind == TransferKind::live; }

    //==============================================================================
    LayoutManager& getLayoutManager() noexcept { return layoutManager; }
    juce::ValueTree getProjectTree() const { return project.tree; }
    juce::ValueTree getSlotTree (int slot) const { return project.projectLayouts.getLayout (slot); }
    juce::UndoManager& getUndoManager (int slot) { return undoManagers[static_cast<std::size_t> (slot)]; }
    int getSelectedSlot() const noexcept { return selectedSlot; }
    bool isProjectUnsaved() const noexcept { return projectUnsaved; }
    std::optional<juce::File> getProjectFile() const { return projectFile; }

private:
    void replaceProject (juce::ValueTree newProject);
    void openProjectFile (const juce::File& file);
    /** One information alert saying what reading the file left out, if anything. */
    void tellLeftOut (const FileLoadResult& loaded);
    void clearUndoHistories();
    bool askOkCancel (const juce::String& message);
    void showWarning (const juce::String& message);
    /** Shows the warning once the current callback has returned. */
    void postWarning (const juce::String& message);
    /** Writes contents, named after the file, to the file. On success the
        project is tied to the file, named after it, and unsaved when it
        differs from what was written; on failure the user is told and
        nothing changes. */
    bool writeProjectFile (const juce::File& file, const juce::ValueTree& contents);
    void finishBackup (bool saved);
    /** The backup before a firmware update ends without it, for the reason given. */
    void abandonBackup (const juce::String& why);
    /** Ends the backup before a firmware update, pulled or waiting for its
        save, before a layout is put into a slot. */
    void endBackupBeforeSlotReplaced();
    void setProjectName (const juce::String& name);

    /** Why a slot of a push was not sent. */
    enum class PushProblem
    {
        notValid,
        notWritten,
        tooLarge,
        noTransfer, // nothing can be sent: the controller takes no transfer
        notSent // the transfer failed or the controller was lost
    };

    /** The one transfer that runs; idle when kind is. */
    struct Transfer
    {
        TransferKind kind = TransferKind::idle;
        /** The slot being pushed or pulled; -1 before the first request. */
        int slot = -1;
        /** Slots still to go, taken from the back. */
        std::vector<int> queue;
        /** A project push: it closes with the end-of-project command. */
        bool wholeProject = false;
        /** A pull: a request is out and its answer not yet stored. */
        bool awaitingAnswer = false;
        /** A pull: the backup before a firmware update. */
        bool saveAfter = false;
        int retries = 0;
        /** A pull: the slots stored, in the order they were. */
        std::vector<int> storedSlots;
        std::vector<int> unreadSlots;
        /** A pull: what reading each stored layout left out, when anything. */
        std::vector<std::pair<int, LoadReport>> leftOutSlots;
        std::vector<std::pair<int, PushProblem>> pushProblems;
        /** A backup pull: each layout as it was stored in its slot. */
        std::array<juce::ValueTree, numSlots> pulledLayouts;
        juce::String writerError;
    };

    /** Ends any transfer that runs and pushes the slots, last first; false
        when the first slot was not sent. */
    bool startPush (TransferKind kind, std::vector<int> slots, bool wholeProject);
    /** Sends the next slot of the push queue; false when it was not sent. */
    bool pushNextSlot();
    void slotSent (unsigned serial, bool success);
    void sendLayoutRequest();
    /** A pull's request went unanswered, or its answer never arrived whole:
        the request goes out again, or the pull fails after its last try. */
    void pullTryFailed();
    /** A pull: the answer to the request that is out is arriving. */
    bool isAnswerOnItsWay();
    void storePulledLayout (pulled_layout::Decoded pulled);
    void finishTransfer (TransferEnd end);
    /** Ends the file on its way for a transfer that is given up, with CANCEL. */
    void cancelFileOnItsWay (const Transfer& ended);
    void finishPush (const Transfer& ended, TransferEnd end);
    void finishPull (const Transfer& ended, TransferEnd end);
    void continueBackup (std::vector<int> unreadSlots, std::vector<std::pair<int, LoadReport>> leftOutLayouts);
    /** Loads the selected slot when the layout manager is not on its tree. */
    void followSelectedSlot();

    std::array<juce::UndoManager, numSlots> undoManagers;
    LayoutManager layoutManager { &undoManagers[0] };
    vt_struct::v6::OvraVekProjectInterface project;

    /** The backup before a firmware update, waiting for its save: the
        project as the backup pull left it, each slot holding the layout the
        controller sent. Invalid when no backup waits. */
    juce::ValueTree backup;
    const int pullTries = 3;
    const int pullRequestDelay = 100;
    const int pullRetryPeriod = 1000;

    std::optional<juce::File> projectFile;
    MidiSysexInterface& deviceLink;
    ProjectPullPopup& pullPopup;

    int selectedSlot = -1;
    bool projectUnsaved = false;

    Transfer transfer;
    bool linkHeldByUpdate = false;
    // Numbers the sends; a completion of any but the latest is stale.
    unsigned sendSerial = 0;

    std::function<void (SlotFlags)> colourCallback;
    std::function<void (int, SlotFlags)> selectedLayoutCallback;
    std::function<void (bool)> liveCallback;
    std::function<void (const std::string&)> projectNameCallback;
    std::function<void()> backupAbandonedCallback;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ProjectManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectManager)
};

template <>
data_structure::v6::Layout ProjectManager::processRawLayoutData<data_structure::v6::Layout> (std::span<const std::uint8_t> image, bool compressed);
