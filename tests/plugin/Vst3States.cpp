#include "Vst3States.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace pyx::test
{
std::vector<char> encodeState (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    const auto* bytes = static_cast<const char*> (block.getData());
    return { bytes, bytes + block.getSize() };
}

std::unique_ptr<juce::XmlElement> decodeState (const std::vector<char>& state)
{
    return juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size());
}
} // namespace pyx::test
