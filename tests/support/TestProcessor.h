#pragma once

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"
#include "core/plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace pyx::test
{
// A small processor on the in-house base: a skewed float, an integer and a
// switch (all PluginParameters) plus one plain framework parameter, and an
// extra-state hook that writes and reads one root attribute ("extra").
class TestProcessor : public PluginProcessor
{
public:
    explicit TestProcessor (const juce::String& nameToUse = "PYX 2");

    const juce::String getName() const override { return name; }
    double getTailLengthSeconds() const override { return 0.0; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    using PluginProcessor::processBlock;
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    bool isBetaVersion() const override { return betaNumber.has_value(); }
    int getBetaNumber() const override { return betaNumber.value_or (0); }

    void writeExtraState (juce::XmlElement& root) override;
    void readExtraState (const juce::XmlElement& root) override;

    // Real values of the three PluginParameters, in host order.
    std::vector<float> realValues() const;
    // Sets the three PluginParameters by real value.
    void setRealValues (float gainValue, float modeValue, float enabledValue);

    FloatParameter& gain;      // "gain", 0..10, default 5, skewed (centre 2)
    IntParameter& mode;        // "mode", -3..3, default 0
    BoolParameter& enabled;    // "enabled", default on
    juce::AudioParameterFloat& hostOnly; // "hostOnly", not a PluginParameter

    juce::String extra;        // written as the root attribute "extra"
    int extraStateReads = 0;
    std::optional<int> betaNumber;
    std::function<void()> onReadExtraState;

private:
    const juce::String name;
};

// Records what a preset manager announces.
struct PresetEvents : public PluginPresetManager::Listener
{
    void presetChanged (PluginPresetManager*, const juce::File& location) override { locations.push_back (location); }
    void hasBeenModifiedChanged (PluginPresetManager*, bool modified) override { modifiedChanges.push_back (modified); }

    std::vector<juce::File> locations;
    std::vector<bool> modifiedChanges;
};

// Real values compared within the rounding of the skewed conversion.
::testing::AssertionResult valuesNear (const std::vector<float>& actual, const std::vector<float>& expected);

// Writes a preset file holding the given parameter values.
juce::File writePresetFile (const juce::File& file, float gainValue, float modeValue, float enabledValue,
                            const juce::String& extraValue = {});
} // namespace pyx::test
