#include "core/PyxAudioProcessor.h"

PyxAudioProcessor::PyxAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

PyxAudioProcessor::~PyxAudioProcessor() = default;

void PyxAudioProcessor::prepareToPlay (double, int) {}

void PyxAudioProcessor::releaseResources() {}

void PyxAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PyxAudioProcessor();
}
