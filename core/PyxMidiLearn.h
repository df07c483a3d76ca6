#pragma once

#include "core/PyxMidiMap.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

// MIDI learn: ties controller numbers to host parameters. The editor arms a
// parameter; the next controller message that reaches the audio callback is
// bound to it, and from then on every message of that controller sets the
// bound parameters to its value / 127. The map lives in the global settings
// under "midiMap", so every instance starts with the same bindings; each change
// is saved there asynchronously on the message thread.
//
// Threads: the audio thread runs processMidiControllers(), which holds the
// learn lock only to copy the armed identifier or a run of one controller's
// bindings, and learns or sets parameters after releasing it. Arming reserves
// room for the binding the audio thread may add, so learning there allocates
// nothing. Everything else runs on the message thread; learning runs on both.
class PyxMidiLearn : public juce::ChangeBroadcaster,
                     public juce::AsyncUpdater
{
public:
    static constexpr const char* settingsKey = "midiMap";

    // `parameters` is the processor's host parameter list, complete at this
    // point; an identifier's position in it is its host index. `settings` is
    // the global settings file. Both must outlive this object.
    PyxMidiLearn (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                  juce::PropertiesFile& settings);
    ~PyxMidiLearn() override;

    // Binds the controller (0..127) to the parameter and disarms. A parameter
    // learned before by this object first loses its lowest-numbered binding.
    // The audio callback passes the armed identifier; the settings panel
    // "macro" + n for macro n.
    void learnControllerForArmedParameter (const juce::String& parameterId, int controllerNumber);
    // Unbinds the parameter from the lowest-numbered controller that holds it.
    void removeParameterMapping (const juce::String& parameterId);
    // Unbinds the parameter from every controller that holds it: what "Remove
    // CC" means to the user, in a control's menu and on the settings page.
    void removeEveryMapping (const juce::String& parameterId);
    // The lowest-numbered controller bound to the parameter, or -1.
    int getControllerForParameter (const juce::String& parameterId) const;

    // Arms the parameter for learning; empty text disarms.
    void setArmedParameterId (const juce::String& parameterId);
    juce::String getArmedParameterId() const;

    // Adds the stored form of the map to `element`.
    void writeMapToXml (juce::XmlElement& element) const;
    // Merges a stored map: each controller it names takes the listed bindings,
    // the others keep theirs. Nothing is saved.
    void readMapFromXml (const juce::XmlElement& element);
    // Merges the map stored in the global settings, when there is one.
    void readMapFromSettings();

    // Saves the map into the global settings.
    void handleAsyncUpdate() override;

    //==============================================================================
    // Audio thread.

    // What one look-up copies out of the map for a controller message.
    struct ControllerLookup
    {
        static constexpr int maxBindings = 32;

        juce::String armedParameterId;  // not empty: learn the controller instead
        std::array<int, maxBindings> bindings {};
        int numBindings = 0;
    };

    // Under the learn lock: the armed identifier when `firstBinding` is 0 and a
    // parameter is armed, otherwise up to maxBindings of the controller's
    // bindings from position `firstBinding` on.
    void lookUpController (int controller, int firstBinding, ControllerLookup& lookup) const;

    // For every controller message of the block, in order: learns it for the
    // armed parameter, or sets every parameter bound to it to value / 127 and
    // tells the host. The buffer is left as it is.
    void processMidiControllers (const juce::MidiBuffer& midi);

    const juce::StringArray& getParameterIds() const { return parameterIds; }

private:
    void processController (int controller, int value);
    void setParameterNotifyingHost (int parameterIndex, float normalisedValue);
    bool wasLearned (const juce::String& parameterId) const;
    // The list's own copy of a known identifier, so that the strings the
    // audio thread drops never free their text there.
    const juce::String& storedId (const juce::String& parameterId, int parameterIndex) const;
    void announceChange();

    PyxMidiMap controllerMap;
    juce::CriticalSection learnLock; // guards controllerMap, learnedParameterIds, armedParameterId
    std::vector<juce::String> learnedParameterIds;
    juce::String armedParameterId;
    const juce::StringArray parameterIds;
    const juce::Array<juce::AudioProcessorParameter*>& parameters;
    juce::PropertiesFile& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMidiLearn)
};
