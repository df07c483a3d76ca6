// Writes the factory sounds of FactorySounds.h into the shared data folder
// given as the only argument, below "Presets/Sound Presets/Factory/PYX 2
// Factory": each is a fresh instance (the init sound) with the table's rows
// applied, saved through the library's own preset writer with its metadata.
//
// The instance runs against temporary user and shared folders; the shared
// one's product folder points at the output folder, so the oscillator tables
// are found there and stored relative to it.

#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "presets/OnePreset.h"
#include "presets/PresetSaving.h"
#include "tools/FactorySounds.h"
#include "tools/GeneratorFolders.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
using namespace pyx::factory;

PluginParameter* findParameter (PyxAudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* own = dynamic_cast<PluginParameter*> (parameter); own != nullptr && own->getParameterID() == id)
            return own;

    return nullptr;
}

// Sets one row; an empty text when it worked, else why not.
juce::String applySetting (PyxAudioProcessor& processor, const Setting& setting)
{
    auto* parameter = findParameter (processor, setting.id);

    if (parameter == nullptr)
        return "no parameter " + juce::String (setting.id);

    if (setting.text == nullptr)
    {
        parameter->setValue (parameter->realToNormalised (setting.value));
        return {};
    }

    // A value text names one of the parameter's whole values.
    const auto lowest = (int) parameter->normalisedToReal (0.0f), highest = (int) parameter->normalisedToReal (1.0f);

    for (int value = lowest; value <= highest; ++value)
    {
        const auto normalised = parameter->realToNormalised ((float) value);

        if (parameter->getText (normalised, 64).trim() == juce::String (setting.text))
        {
            parameter->setValue (normalised);
            return {};
        }
    }

    return juce::String (setting.id) + " has no value \"" + setting.text + "\"";
}

PresetMetadata metadataOf (const FactorySound& sound)
{
    PresetMetadata metadata;
    metadata.category = sound.category;
    metadata.subCategories = juce::StringArray (sound.subCategories.data(), (int) sound.subCategories.size());
    metadata.genres = juce::StringArray (sound.genres.data(), (int) sound.genres.size());
    metadata.userTags = juce::StringArray (sound.tags.data(), (int) sound.tags.size());
    metadata.author = author;
    metadata.rating = sound.rating;
    return metadata;
}

// Builds the sound on a fresh instance; an empty text when it worked.
juce::String build (PyxAudioProcessor& processor, const FactorySound& sound)
{
    processor.synth.hdTables = false; // sounds name the plain tables; HD is the player's choice
    processor.synth.reloadWavetablesForHd();

    for (int i = 0; i < PyxAudioProcessor::numMainOscillators; ++i)
        if (const auto* table = sound.wavetables[(size_t) i])
            processor.synth.setWavetable (i, "Waves/Factory/Main Osc/" + juce::String (table));

    for (const auto& setting : sound.settings)
        if (const auto problem = applySetting (processor, setting); problem.isNotEmpty())
            return problem;

    for (size_t slot = 0; slot < sound.routings.size(); ++slot)
    {
        const auto& routing = sound.routings[slot];
        processor.synth.modMatrixTree->setConnection ((int) slot, routing.source, routing.destination, routing.depth);
    }

    for (const auto& note : sound.arpeggio)
        processor.arp->noteModel.addNote (note.step, note.pitch, note.octave, note.length);

    if (! sound.chord.empty())
        processor.qord->setChord (juce::Array<int> (sound.chord.data(), (int) sound.chord.size()));

    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (! processor.synth.playsRecordedWavetables())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return "its tables did not load";
        juce::Thread::sleep (5);
    }

    return {};
}

bool writeSound (const FactorySound& sound)
{
    const auto file = PyxAudioProcessor::getSoundPresetsFolder()
                          .getChildFile (bankFolder).getChildFile (sound.folder)
                          .getChildFile (juce::String (sound.name) + ".SndPr");
    PyxAudioProcessor processor;

    if (const auto problem = build (processor, sound); problem.isNotEmpty())
    {
        std::cerr << sound.name << ": " << problem << "\n";
        return false;
    }

    if (! pyx::presets::writeSoundPreset (processor, file, metadataOf (sound)))
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return false;
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    return pyx::tools::runGenerator (argc, argv, "pyx_factory_sound_generator", []
    {
        PyxAudioProcessor::getSoundPresetsFolder().getChildFile (bankFolder).deleteRecursively(); // no sound outlives its row

        for (const auto& sound : factorySounds())
            if (! writeSound (sound))
                return false;

        return true;
    });
}
