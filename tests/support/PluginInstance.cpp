#include "support/PluginInstance.h"

namespace pyx::test
{
std::unique_ptr<PyxAudioProcessor> makeProcessor()
{
    return std::unique_ptr<PyxAudioProcessor> (static_cast<PyxAudioProcessor*> (createPluginFilter()));
}

juce::MemoryBlock stateOf (PyxAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}
} // namespace pyx::test
