#include "engine/tables/AudioFormats.h"

namespace
{
struct BasicFormats : juce::AudioFormatManager
{
    BasicFormats() { registerBasicFormats(); }
};
} // namespace

juce::AudioFormatManager& getAudioFormats()
{
    static BasicFormats formats;
    return formats;
}
