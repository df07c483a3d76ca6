#pragma once

// One plug-in instance as a host drives it: the component and its edit
// controller created from the factory, initialised and connected, set up for
// processing at 44.1 kHz in blocks of up to 512 samples and active. Destruction walks the host's teardown
// in reverse (processing off, inactive, disconnected, terminated, released).
// Like a real host, it applies the parameter changes each block reports to
// the controller and hands them to the processor with the next block.

#include "Vst3HostObjects.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <optional>
#include <string>
#include <vector>

namespace pyx::test
{
class Vst3Instance
{
public:
    static constexpr int blockSize = 512;
    static constexpr double sampleRate = 44100.0;

    // With a project's state, the host restores it as it opens a project:
    // into the component as soon as it is initialised, into the controller
    // once the two are connected.
    Vst3Instance (Steinberg::IPluginFactory& factory, Steinberg::Vst::IHostApplication& host,
                  const std::vector<char>* projectState = nullptr);
    ~Vst3Instance();

    Vst3Instance (const Vst3Instance&) = delete;
    Vst3Instance& operator= (const Vst3Instance&) = delete;

    // Empty when every step of the set-up succeeded; otherwise the step that failed.
    const std::string& getError() const noexcept { return error; }

    // The component's state, and a state handed to the component and then
    // to the controller, as a host restoring a project does.
    std::vector<char> getState();
    bool setState (const std::vector<char>& state);

    // Every parameter the controller lists, in its order.
    std::vector<Steinberg::Vst::ParameterInfo> getParameterInfos();
    // The ID of the parameter the controller lists under that title.
    std::optional<Steinberg::Vst::ParamID> findParameter (const std::u16string& title);
    // Hands the normalised value to the processor with the next block, as a
    // host applying automation does.
    void setParameterInNextBlock (Steinberg::Vst::ParamID id, double normalised);
    // The controller's normalised value, and one the host sets there (its
    // own stored value of a parameter, the program it shows).
    double getControllerValue (Steinberg::Vst::ParamID id);
    void setControllerValue (Steinberg::Vst::ParamID id, double normalised);
    // True once the programs are the preset library's entries: until its
    // first scan is in, the first two read as the init sound.
    bool listsPresetPrograms();

    // The text the controller shows for a normalised value, and the
    // normalised value it reads from a text (empty when it reads none).
    std::u16string getControllerText (Steinberg::Vst::ParamID id, double normalised);
    std::optional<double> getControllerValueForText (Steinberg::Vst::ParamID id, const std::u16string& text);

    // Sets the instance up again for another rate and largest block, as a
    // host does when either changes: processing stops, the instance is
    // deactivated, set up, activated and processing starts again.
    bool setUpProcessing (double rate, int maximumBlockSize);

    // Renders numBlocks blocks of the largest size set up; the note starts in
    // the first and ends in the last. The peak of the output.
    float processBlocksWithNote (int numBlocks, int note);
    float processBlocksWithNotes (int numBlocks, const std::vector<int>& notes);
    // Renders one block of numSamples (at most the largest size set up); a
    // note given starts at its beginning and is held. The peak of the output,
    // or -1 when the processor refused the block.
    float processSamples (int numSamples, std::optional<int> noteToStart = std::nullopt);

    // Creates the editor's view and releases it again.
    bool openAndCloseEditor();

private:
    std::string setUp (Steinberg::IPluginFactory& factory, Steinberg::Vst::IHostApplication& host,
                       const std::vector<char>* projectState);
    std::string startProcessing (double rate, int maximumBlockSize);
    void stopProcessing();
    int getMaximumBlockSize() const noexcept { return (int) channels.front().size(); }
    float processBlock (EventList& events, int numSamples);
    void applyReportedChanges();

    ComPtr<Steinberg::Vst::IComponent> component;
    ComPtr<Steinberg::Vst::IEditController> controller;
    ComPtr<Steinberg::Vst::IAudioProcessor> processor;
    ComPtr<Steinberg::Vst::IConnectionPoint> componentPoint, controllerPoint;
    bool active = false, processing = false;

    ComPtr<ParameterChanges> parameterChanges { new ParameterChanges() };
    ComPtr<ParameterChanges> reportedChanges { new ParameterChanges() };
    std::vector<std::vector<float>> channels; // two inputs, then two outputs, of the largest block
    std::string error; // last: its initialiser sets up the members above
};
} // namespace pyx::test
