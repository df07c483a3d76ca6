/*
 * Builds the processor through the plugin entry point and turns its state into a blob, XML or a
 * preset file, each form made from the one before.
 */
#include "support/PluginInstance.h"

namespace pyx::test
{
std::unique_ptr<PyxAudioProcessor> makeProcessor()
{
    // The cast is unchecked, so the factory must really return a PyxAudioProcessor. The unique_ptr
    // takes over the raw pointer.
    return std::unique_ptr<PyxAudioProcessor> (static_cast<PyxAudioProcessor*> (createPluginFilter()));
}

juce::MemoryBlock stateOf (PyxAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

std::unique_ptr<juce::XmlElement> stateXmlOf (PyxAudioProcessor& processor)
{
    const auto blob = stateOf (processor);
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

juce::File writeSoundPreset (PyxAudioProcessor& processor, const juce::String& name)
{
    const auto file = PyxAudioProcessor::getSoundPresetsFolder().getChildFile (name + ".SndPr");
    file.getParentDirectory().createDirectory();
    stateXmlOf (processor)->writeTo (file);
    return file;
}
} // namespace pyx::test
