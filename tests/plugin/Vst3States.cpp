/*
 * Turns XML state documents into the bytes a host stores and back, and builds the init sound's
 * state by reading its preset file from the shared data and relabelling the root.
 */
#include "Vst3States.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace pyx::test
{
std::vector<char> encodeState (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    const auto* bytes = static_cast<const char*> (block.getData());
    // The vector copies the bytes, as the block is destroyed on return.
    return { bytes, bytes + block.getSize() };
}

std::unique_ptr<juce::XmlElement> decodeState (const std::vector<char>& state)
{
    return juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size());
}

const char* const initPresetPath = "Factory/PYX 2 Factory/Templates/- INIT -.SndPr";

std::unique_ptr<juce::XmlElement> initSoundState()
{
    const auto initFile = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Presets/Sound Presets").getChildFile (initPresetPath);
    auto root = juce::parseXML (initFile);

    // A missing or malformed file parses to null, so both cases end here too.
    if (root == nullptr || root->getChildByName ("pluginParameters") == nullptr)
        return {};

    root->setTagName ("PYX2");
    root->setAttribute ("PresetFile", initPresetPath);
    root->setAttribute ("HasBeenModified", 0);
    return root;
}
} // namespace pyx::test
