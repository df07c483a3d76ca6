#pragma once

#include "core/plugin/PluginPresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class PluginParameter;

// The in-house base of every processor of the system: the synthesizer and each
// effect module. It gives them stereo buses, a handle on the shared global
// settings, a preset manager of their own, a loading flag, the default program
// answers and one state format: an XML element holding every parameter's real
// value under its ID plus what the subclass adds through its two state hooks,
// handed to the host in the framework's binary XML form.
class PluginProcessor : public juce::AudioProcessor
{
public:
    class GlobalSettings;

    // Stereo "Input" and "Output" buses, neither active by default.
    PluginProcessor();
    explicit PluginProcessor (const BusesProperties& buses);
    ~PluginProcessor() override;

    const juce::String getName() const override { return "PYX 2"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    // A host's state restored; false when the data holds no state of this
    // processor, which then keeps its sound.
    bool restoreState (const void* data, int sizeInBytes);
    // How many bytes the state at the start of the data says it takes, its
    // header included; zero when the data does not start with a state's header.
    static size_t getStateBlobLength (const void* data, size_t sizeInBytes);

    // getName() without ' ', '_', '-' and ':'; the root tag of the state.
    virtual juce::String getStateTagName() const;
    virtual juce::String getManufacturerName() const;
    virtual bool isBetaVersion() const = 0;
    virtual int getBetaNumber() const = 0;

    // Writes every parameter's real value into "pluginParameters", then the
    // subclass's own keys.
    virtual void writeState (juce::XmlElement& root);
    virtual void writeExtraState (juce::XmlElement& root) = 0;
    // Reads the subclass's own keys, then every parameter value, with
    // processing suspended and the loading flag set throughout.
    virtual void readState (const juce::XmlElement& root);
    virtual void readExtraState (const juce::XmlElement& root) = 0;

    // The root element of a complete XML document (a state or a preset file),
    // or null when the text is no such document or one refused by
    // pyx::xml::parseDocument.
    static std::unique_ptr<juce::XmlElement> parseStateDocument (const juce::String& text);
    // The same for a preset file, which must be a regular file of at most
    // pyx::xml::maxDocumentBytes.
    static std::unique_ptr<juce::XmlElement> readStateDocumentFile (const juce::File& file);

    // The "pluginParameters" child of a state (tag case ignored), or the root
    // itself for states that keep the values as root attributes.
    static const juce::XmlElement& findParameterValues (const juce::XmlElement& root);
    static juce::XmlElement& findParameterValues (juce::XmlElement& root);

    // "2.5.0", followed by "b" and the beta number for a beta.
    juce::String getVersionString() const;

    PluginPresetManager& getPresetManager() const { return *presetManager; }
    GlobalSettings& getGlobalSettings() const { return globalSettings.get(); }

    // Keeps audio processing suspended while it lives. Nests: processing
    // resumes when the outermost one ends, and only if it ran before.
    class ScopedProcessingSuspension
    {
    public:
        explicit ScopedProcessingSuspension (PluginProcessor& processorToSuspend);
        ~ScopedProcessingSuspension();

    private:
        PluginProcessor& processor;
        JUCE_DECLARE_NON_COPYABLE (ScopedProcessingSuspension)
    };

    // True while a state is read and while the first preset is handed to the
    // preset manager; the preset manager ignores modified-flag changes then.
    std::atomic<bool> loading { false };

private:
    void applyPresetLocation (const juce::XmlElement& root);
    void applyParameterValues (const juce::XmlElement& values);

    std::unique_ptr<PluginPresetManager> presetManager;
    juce::SharedResourcePointer<GlobalSettings> globalSettings;

    int suspensionDepth = 0;           // guarded by the callback lock
    bool resumeAfterSuspension = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
