#pragma once

// One plug-in instance as a host drives it: the component and its edit
// controller created from the factory, initialised and connected, set up for
// processing at 44.1 kHz and active. Destruction walks the host's teardown
// in reverse (processing off, inactive, disconnected, terminated, released).

#include "Vst3HostObjects.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <string>
#include <vector>

namespace pyx::test
{
class Vst3Instance
{
public:
    static constexpr int blockSize = 512;
    static constexpr double sampleRate = 44100.0;

    Vst3Instance (Steinberg::IPluginFactory& factory, Steinberg::Vst::IHostApplication& host);
    ~Vst3Instance();

    Vst3Instance (const Vst3Instance&) = delete;
    Vst3Instance& operator= (const Vst3Instance&) = delete;

    // Empty when every step of the set-up succeeded; otherwise the step that failed.
    const std::string& getError() const noexcept { return error; }

    // The component's state, and a state handed to the component and then
    // to the controller, as a host restoring a project does.
    std::vector<char> getState();
    bool setState (const std::vector<char>& state);

    // Renders numBlocks blocks; the note starts in the first and ends in the
    // last. The peak of the output.
    float processBlocksWithNote (int numBlocks, int note);

    // Creates the editor's view and releases it again.
    bool openAndCloseEditor();

private:
    std::string setUp (Steinberg::IPluginFactory& factory, Steinberg::Vst::IHostApplication& host);
    float processBlock (EventList& events);

    ComPtr<Steinberg::Vst::IComponent> component;
    ComPtr<Steinberg::Vst::IEditController> controller;
    ComPtr<Steinberg::Vst::IAudioProcessor> processor;
    ComPtr<Steinberg::Vst::IConnectionPoint> componentPoint, controllerPoint;
    bool active = false, processing = false;

    std::vector<std::vector<float>> channels; // two inputs, then two outputs
    std::string error; // last: its initialiser sets up the members above
};
} // namespace pyx::test
