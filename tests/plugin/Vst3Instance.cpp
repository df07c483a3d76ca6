/*
 * Drives one plug-in through the VST3 host interfaces: set-up in the constructor, rendering and
 * state or parameter calls in between, teardown in the destructor. Set-up stops at the first step
 * that fails and keeps its message, so the later interface pointers can still be null at
 * destruction. The render calls build an event list and go through processBlock, which lends the
 * shared channel buffers and both parameter queues to the processor. Values the processor reports
 * in one block go to the controller and are queued as input for the next, so consecutive blocks
 * depend on each other.
 */
#include "Vst3Instance.h"

#include <pluginterfaces/gui/iplugview.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace pyx::test
{
using namespace Steinberg;

namespace
{
constexpr int numChannels = 2;

// Takes the first class whose category marks it as an audio processor, since a factory also lists
// other classes, such as the edit controller. Its cid is what setUp creates the component from.
std::optional<PClassInfo> findAudioModuleClass (IPluginFactory& factory)
{
    for (int32 i = 0; i < factory.countClasses(); ++i)
    {
        PClassInfo info;
        if (factory.getClassInfo (i, &info) == kResultOk && std::string (info.category) == kVstAudioEffectClass)
            return info;
    }

    return std::nullopt;
}

template <class Interface>
ComPtr<Interface> createObject (IPluginFactory& factory, const TUID cid, const TUID iid)
{
    void* created = nullptr;
    if (factory.createInstance (reinterpret_cast<FIDString> (cid), reinterpret_cast<FIDString> (iid), &created) != kResultOk)
        return {};
    return ComPtr<Interface> (static_cast<Interface*> (created));
}

// A stream that holds the state, read from its start.
ComPtr<MemoryStream> streamOf (const std::vector<char>& state)
{
    ComPtr<MemoryStream> stream (new MemoryStream());
    stream->write (const_cast<char*> (state.data()), (int32) state.size(), nullptr);
    // Writing leaves the position at the end, so without this seek a reader would find no data.
    stream->seek (0, IBStream::kIBSeekSet, nullptr);
    return stream;
}

// The event starts zeroed, so the bus index, musical position and flags need no assignment. The
// two initialisers order their fields differently: note-on is channel, pitch, tuning, velocity,
// length, id, while note-off is channel, pitch, velocity, id, tuning. An id of -1 means that none
// is given, so on and off are matched by channel and pitch.
Vst::Event noteEvent (bool on, int note, int32 offset)
{
    Vst::Event e {};
    e.sampleOffset = offset;
    e.type = on ? Vst::Event::kNoteOnEvent : Vst::Event::kNoteOffEvent;

    if (on)
        e.noteOn = { 0, (int16) note, 0.0f, 0.8f, 0, -1 };
    else
        e.noteOff = { 0, (int16) note, 0.0f, -1, 0.0f };

    return e;
}
} // namespace

Vst3Instance::Vst3Instance (IPluginFactory& factory, Vst::IHostApplication& host, const std::vector<char>* projectState)
    : channels ((size_t) numChannels * 2, std::vector<float> ((size_t) blockSize)),
      error (setUp (factory, host, projectState))
{
}

// Returns an empty string on success, otherwise the message of the step that failed. It runs from
// the initialiser of error, so it may use only members declared before that one.
std::string Vst3Instance::setUp (IPluginFactory& factory, Vst::IHostApplication& host, const std::vector<char>* projectState)
{
    const auto info = findAudioModuleClass (factory);
    if (! info.has_value())
        return "no audio module class";

    component = createObject<Vst::IComponent> (factory, info->cid, Vst::IComponent_iid);
    if (! component || component->initialize (&host) != kResultOk)
        return "the component was not created or not initialised";

    if (projectState != nullptr && component->setState (streamOf (*projectState).get()) != kResultOk)
        return "the component refused the project's state";

    TUID controllerId;
    if (component->getControllerClassId (controllerId) != kResultOk)
        return "the component names no controller";

    controller = createObject<Vst::IEditController> (factory, controllerId, Vst::IEditController_iid);
    if (! controller || controller->initialize (&host) != kResultOk)
        return "the controller was not created or not initialised";

    componentPoint = queryInterface<Vst::IConnectionPoint> (component.get(), Vst::IConnectionPoint_iid);
    controllerPoint = queryInterface<Vst::IConnectionPoint> (controller.get(), Vst::IConnectionPoint_iid);
    if (! componentPoint || ! controllerPoint)
        return "no connection points";

    componentPoint->connect (controllerPoint.get());
    controllerPoint->connect (componentPoint.get());

    // A fresh stream is made because the component's read has already moved the position of its
    // own.
    if (projectState != nullptr)
        controller->setComponentState (streamOf (*projectState).get());

    processor = queryInterface<Vst::IAudioProcessor> (component.get(), Vst::IAudioProcessor_iid);
    if (! processor)
        return "the component is no audio processor";

    return startProcessing (sampleRate, blockSize);
}

// The order is fixed by VST3: the set-up is given while the component is inactive, then it is
// activated, then processing is switched on. Each flag records only a step that succeeded, which
// tells stopProcessing what it has to undo.
std::string Vst3Instance::startProcessing (double rate, int maximumBlockSize)
{
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maximumBlockSize, rate };
    if (processor->setupProcessing (setup) != kResultOk)
        return "setupProcessing failed";

    active = component->setActive (true) == kResultOk;
    if (! active)
        return "setActive failed";

    processing = processor->setProcessing (true) == kResultOk;
    return processing ? std::string() : "setProcessing failed";
}

// Undoes startProcessing in reverse. The flags also guard the pointers: after a set-up that failed
// early both are false, and neither the null processor nor the null component is touched. A second
// call does nothing.
void Vst3Instance::stopProcessing()
{
    if (processing)
        processor->setProcessing (false);

    if (active)
        component->setActive (false);

    processing = active = false;
}

bool Vst3Instance::setUpProcessing (double rate, int maximumBlockSize)
{
    stopProcessing();

    // The buffer length doubles as the largest block size that getMaximumBlockSize reports, so
    // resizing here also changes how much later processBlocksWithNotes calls render.
    for (auto& channel : channels)
        channel.assign ((size_t) maximumBlockSize, 0.0f);

    return startProcessing (rate, maximumBlockSize).empty();
}

Vst3Instance::~Vst3Instance()
{
    stopProcessing();

    if (componentPoint && controllerPoint)
    {
        componentPoint->disconnect (controllerPoint.get());
        controllerPoint->disconnect (componentPoint.get());
    }

    // These three are further references to the component and controller, given up before either
    // is terminated.
    componentPoint.reset();
    controllerPoint.reset();
    processor.reset();

    if (controller)
        controller->terminate();

    if (component)
        component->terminate();

    controller.reset();
    component.reset();
}

std::vector<char> Vst3Instance::getState()
{
    ComPtr<MemoryStream> stream (new MemoryStream());
    if (component->getState (stream.get()) != kResultOk)
        return {};
    return stream->getData();
}

bool Vst3Instance::setState (const std::vector<char>& state)
{
    const auto accepted = component->setState (streamOf (state).get()) == kResultOk;
    controller->setComponentState (streamOf (state).get());
    return accepted;
}

std::vector<Vst::ParameterInfo> Vst3Instance::getParameterInfos()
{
    std::vector<Vst::ParameterInfo> infos;

    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        if (controller->getParameterInfo (i, info) == kResultOk)
            infos.push_back (info);
    }

    return infos;
}

std::optional<Vst::ParamID> Vst3Instance::findParameter (const std::u16string& title)
{
    for (const auto& info : getParameterInfos())
        if (title == reinterpret_cast<const char16_t*> (info.title))
            return info.id;

    return std::nullopt;
}

void Vst3Instance::setParameterInNextBlock (Vst::ParamID id, double normalised)
{
    parameterChanges->add (id, normalised);
}

bool Vst3Instance::listsPresetPrograms()
{
    // The first stepped program-change parameter decides. Step n of stepCount has the normalised
    // value n / stepCount, so with a stepCount of 127 the second program is read at 1/127. One of
    // the two texts differing from the init name is enough.
    for (const auto& info : getParameterInfos())
        if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0 && info.stepCount > 0)
            return getControllerText (info.id, 0.0) != u"- INIT -" || getControllerText (info.id, 1.0 / info.stepCount) != u"- INIT -";

    return false;
}

double Vst3Instance::getControllerValue (Vst::ParamID id)
{
    return controller->getParamNormalized (id);
}

void Vst3Instance::setControllerValue (Vst::ParamID id, double normalised)
{
    controller->setParamNormalized (id, normalised);
}

std::u16string Vst3Instance::getControllerText (Vst::ParamID id, double normalised)
{
    Vst::String128 text {};
    controller->getParamStringByValue (id, normalised, text);
    return reinterpret_cast<const char16_t*> (text);
}

std::optional<double> Vst3Instance::getControllerValueForText (Vst::ParamID id, const std::u16string& text)
{
    Vst::String128 typed {};
    // Copies at most 127 of the 128 characters; the array starts zeroed, so the text stays
    // terminated even when it is cut.
    std::copy_n (text.begin(), std::min (text.size(), std::size (typed) - 1), typed);

    Vst::ParamValue normalised = 0.0;
    if (controller->getParamValueByString (id, typed, normalised) != kResultOk)
        return std::nullopt;
    return normalised;
}

float Vst3Instance::processBlocksWithNote (int numBlocks, int note)
{
    return processBlocksWithNotes (numBlocks, { note });
}

// With a single block both branches apply: at 512 samples the notes start at offset 7 and end at
// 256 in that same block.
float Vst3Instance::processBlocksWithNotes (int numBlocks, const std::vector<int>& notes)
{
    ComPtr<EventList> events (new EventList());
    auto peak = 0.0f;

    for (int block = 0; block < numBlocks; ++block)
    {
        // The list is reused, so the first block's note-ons would otherwise sound again in every
        // block.
        events->clear();

        for (const auto note : notes)
        {
            if (block == 0)
            {
                auto on = noteEvent (true, note, 7);
                events->addEvent (on);
            }

            if (block == numBlocks - 1)
            {
                auto off = noteEvent (false, note, getMaximumBlockSize() / 2);
                events->addEvent (off);
            }
        }

        peak = std::max (peak, processBlock (*events, getMaximumBlockSize()));
    }

    return peak;
}

float Vst3Instance::processSamples (int numSamples, std::optional<int> noteToStart)
{
    ComPtr<EventList> events (new EventList());

    if (noteToStart.has_value())
    {
        auto on = noteEvent (true, *noteToStart, 0);
        events->addEvent (on);
    }

    return processBlock (*events, numSamples);
}

float Vst3Instance::processBlock (EventList& events, int numSamples)
{
    std::array<float*, numChannels> inputs {}, outputs {};
    for (size_t c = 0; c < (size_t) numChannels; ++c)
    {
        // The inputs are silenced anew each time, as the buffers are shared by all blocks and a
        // processor may write to them.
        std::fill_n (channels[c].begin(), numSamples, 0.0f);
        inputs[c] = channels[c].data();
        outputs[c] = channels[c + numChannels].data();
    }

    Vst::AudioBusBuffers inputBus, outputBus;
    inputBus.numChannels = numChannels;
    inputBus.channelBuffers32 = inputs.data();
    outputBus.numChannels = numChannels;
    outputBus.channelBuffers32 = outputs.data();

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputEvents = &events;
    data.inputParameterChanges = parameterChanges.get();
    data.outputParameterChanges = reportedChanges.get();

    const auto processed = processor->process (data) == kResultOk;
    // Clearing must come before applyReportedChanges, which refills this queue for the next block;
    // the other way round the reported values would be lost.
    parameterChanges->clear();
    applyReportedChanges();

    // A peak of absolute values is never negative, so -1 cannot be confused with silence, which
    // gives 0.
    if (! processed)
        return -1.0f;

    auto peak = 0.0f;
    for (size_t c = 0; c < (size_t) numChannels; ++c)
        for (size_t i = 0; i < (size_t) numSamples; ++i)
            peak = std::max (peak, std::abs (channels[c + numChannels][i]));

    return peak;
}

// What the plug-in reports is its own edit: the host's controller shows it,
// and the processor gets it with the next block, as from an automation lane.
void Vst3Instance::applyReportedChanges()
{
    for (const auto& [id, value] : reportedChanges->getValues())
    {
        controller->setParamNormalized (id, value);
        parameterChanges->add (id, value);
    }

    // Without this, the next block would apply the same reports again.
    reportedChanges->clear();
}

// The view is never attached to a window; the result says whether one was created that supports
// X11 embedding.
bool Vst3Instance::openAndCloseEditor()
{
    ComPtr<IPlugView> view (controller->createView (Vst::ViewType::kEditor));
    return view && view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) == kResultTrue;
}
} // namespace pyx::test
