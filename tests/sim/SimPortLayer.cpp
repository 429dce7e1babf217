/*
 * Keeps lists of simulated MIDI ports and connects them to the port objects handed out by
 * openInput and openOutput. An open port registers itself in the layer and is matched to its
 * listing by identifier at every message, so unlisting a port cuts its traffic without closing it,
 * and listing the identifier again lets it resume. One recursive lock guards the lists, while
 * callbacks and sinks run after it is released.
 */
#include "sim/SimPortLayer.h"

#include <algorithm>
#include <atomic>

namespace sim
{
// An open input, owned by whoever called openInput. The layer holds only a raw pointer to it,
// entered by the constructor and taken out by the destructor, and deliverToInput passes it
// messages only between start() and stop().
class SimPortLayer::Input final : public quavix::MidiInputPort
{
public:
    Input (SimPortLayer& ownerLayer, quavix::MidiPortInfo portInfo, quavix::MidiInputPortCallback* cb)
        : owner (&ownerLayer)
        , info (std::move (portInfo))
        , callback (cb)
    {
        // openInput already holds this lock on the same thread, which is why the mutex must be
        // recursive.
        const std::scoped_lock sl (owner->lock);
        owner->openInputs.push_back (this);
    }

    ~Input() override
    {
        // The layer clears owner when it goes first; there is then no list to leave.
        if (owner == nullptr)
            return;
        const std::scoped_lock sl (owner->lock);
        owner->openInputs.erase (std::find (owner->openInputs.begin(), owner->openInputs.end(), this));
    }

    const quavix::MidiPortInfo& getInfo() const override { return info; }
    void start() override { started = true; }
    void stop() override { started = false; }

    SimPortLayer* owner;
    quavix::MidiPortInfo info;
    quavix::MidiInputPortCallback* callback;
    std::atomic<bool> started { false };
};

// An open output that keeps no sink of its own: it looks its listing up on each send, so a sink
// replaced through setOutputSink takes effect on the next message.
class SimPortLayer::Output final : public quavix::MidiOutputPort
{
public:
    Output (SimPortLayer& ownerLayer, quavix::MidiPortInfo portInfo)
        : owner (&ownerLayer)
        , info (std::move (portInfo))
    {
        const std::scoped_lock sl (owner->lock);
        owner->openOutputs.push_back (this);
    }

    ~Output() override
    {
        if (owner == nullptr)
            return;
        const std::scoped_lock sl (owner->lock);
        owner->openOutputs.erase (std::find (owner->openOutputs.begin(), owner->openOutputs.end(), this));
    }

    const quavix::MidiPortInfo& getInfo() const override { return info; }

    bool sendMessageNow (const juce::MidiMessage& message) override
    {
        if (owner == nullptr)
            return false;
        // A port that has vanished from the system swallows what is sent to
        // it, and says so.
        OutputSink sink;
        {
            const std::scoped_lock sl (owner->lock);
            const auto* listed = SimPortLayer::find (owner->outputs, info.identifier);
            if (listed == nullptr)
                return false;
            sink = listed->sink; // a copy: the sink may change the port list
        }
        if (sink)
            sink (messageBytes (message));
        return true;
    }

    SimPortLayer* owner;
    quavix::MidiPortInfo info;
};

SimPortLayer::~SimPortLayer()
{
    // Ports may outlive the layer, so each is cut loose here and its destructor or sendMessageNow
    // then finds a null owner.
    const std::scoped_lock sl (lock);
    for (auto* in : openInputs)
        in->owner = nullptr;
    for (auto* out : openOutputs)
        out->owner = nullptr;
}

// The pointer leads into the vector, so it holds only while the lock is kept and the list
// unchanged.
const SimPortLayer::Listed* SimPortLayer::find (const std::vector<Listed>& list, const juce::String& identifier)
{
    for (const auto& l : list)
        if (l.info.identifier == identifier)
            return &l;
    return nullptr;
}

void SimPortLayer::addInput (const juce::String& name, const juce::String& identifier)
{
    const std::scoped_lock sl (lock);
    // Dropping an entry with the same identifier first keeps identifiers unique, so that find has
    // one match; the new entry goes to the end of the list.
    removeInput (identifier);
    inputs.push_back ({ { name, identifier }, {} });
}

void SimPortLayer::addOutput (const juce::String& name, const juce::String& identifier, OutputSink sink)
{
    const std::scoped_lock sl (lock);
    removeOutput (identifier);
    outputs.push_back ({ { name, identifier }, std::move (sink) });
}

void SimPortLayer::removeInput (const juce::String& identifier)
{
    const std::scoped_lock sl (lock);
    inputs.erase (std::remove_if (inputs.begin(), inputs.end(), [&] (const Listed& l)
                                  { return l.info.identifier == identifier; }),
                  inputs.end());
}

void SimPortLayer::removeOutput (const juce::String& identifier)
{
    const std::scoped_lock sl (lock);
    outputs.erase (std::remove_if (outputs.begin(), outputs.end(), [&] (const Listed& l)
                                   { return l.info.identifier == identifier; }),
                   outputs.end());
}

void SimPortLayer::setOutputSink (const juce::String& identifier, OutputSink sink)
{
    const std::scoped_lock sl (lock);
    for (auto& l : outputs)
        if (l.info.identifier == identifier)
            l.sink = std::move (sink);
}

void SimPortLayer::setOpenFails (const juce::String& identifier, bool shouldFail)
{
    const std::scoped_lock sl (lock);
    // Kept apart from the listings, so the flag outlasts removing and adding the port again, and
    // ports already open are unaffected.
    failing[identifier] = shouldFail;
}

bool SimPortLayer::deliverToInput (const juce::String& identifier, const Bytes& message)
{
    std::vector<Input*> receivers;
    {
        const std::scoped_lock sl (lock);
        if (find (inputs, identifier) == nullptr || message.empty())
            return false;

        // Several inputs may be open on one identifier, and each started one gets the message. The
        // pointers are used after the lock is gone, so none of these inputs may be closed during
        // delivery.
        for (auto* in : openInputs)
            if (in->info.identifier == identifier && in->started && in->callback != nullptr)
                receivers.push_back (in);
    }

    // Outside the lock, as the system's MIDI thread calls back without
    // holding anything the editor may wait for.
    const juce::MidiMessage midi (message.data(), static_cast<int> (message.size()));
    for (auto* in : receivers)
        in->callback->handleIncomingMidiMessage (in, midi);
    return ! receivers.empty();
}

bool SimPortLayer::isInputOpen (const juce::String& identifier) const
{
    const std::scoped_lock sl (lock);
    // An input that is unlisted or not yet started still counts as open, as long as its object
    // exists.
    return std::any_of (openInputs.begin(), openInputs.end(), [&] (Input* in)
                        { return in->info.identifier == identifier; });
}

bool SimPortLayer::isOutputOpen (const juce::String& identifier) const
{
    const std::scoped_lock sl (lock);
    return std::any_of (openOutputs.begin(), openOutputs.end(), [&] (Output* out)
                        { return out->info.identifier == identifier; });
}

int SimPortLayer::getOpenCount (const juce::String& identifier) const
{
    // Successful openings since the layer was made; closing a port does not lower it, so open,
    // close, open gives 2.
    const std::scoped_lock sl (lock);
    const auto it = openCounts.find (identifier);
    return it == openCounts.end() ? 0 : it->second;
}

juce::Array<quavix::MidiPortInfo> SimPortLayer::getAvailableInputs()
{
    const std::scoped_lock sl (lock);
    juce::Array<quavix::MidiPortInfo> result;
    for (const auto& l : inputs)
        result.add (l.info);
    return result;
}

juce::Array<quavix::MidiPortInfo> SimPortLayer::getAvailableOutputs()
{
    const std::scoped_lock sl (lock);
    juce::Array<quavix::MidiPortInfo> result;
    for (const auto& l : outputs)
        result.add (l.info);
    return result;
}

std::unique_ptr<quavix::MidiInputPort> SimPortLayer::openInput (const juce::String& identifier, quavix::MidiInputPortCallback* callback)
{
    const std::scoped_lock sl (lock);
    const auto* listed = find (inputs, identifier);
    if (listed == nullptr || failing[identifier])
        return nullptr;
    ++openCounts[identifier];
    return std::make_unique<Input> (*this, listed->info, callback);
}

std::unique_ptr<quavix::MidiOutputPort> SimPortLayer::openOutput (const juce::String& identifier)
{
    const std::scoped_lock sl (lock);
    const auto* listed = find (outputs, identifier);
    if (listed == nullptr || failing[identifier])
        return nullptr;
    ++openCounts[identifier];
    return std::make_unique<Output> (*this, listed->info);
}
} // namespace sim
