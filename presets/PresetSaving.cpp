/*
 * Builds a preset document from the processor's state and a metadata header, writes it, and then
 * brings the preset manager and the library in line with the new file. saveSoundPresetAskingToCopy
 * is the outermost step: it may wait for an answer, imports external samples, then calls
 * saveSoundPreset, which relies on writeSoundPreset. The small helpers pick the target file and
 * the header for a save.
 */
#include "presets/PresetSaving.h"

#include "core/PyxAudioProcessor.h"
#include "engine/tables/TableFolders.h"
#include "presets/PresetDocument.h"
#include "presets/PresetsList.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::presets
{
namespace
{
// An empty path or a missing file does not count as external, since there is nothing to copy.
bool isExternal (const juce::String& path, const juce::File& wavesFolder)
{
    if (path.isEmpty())
        return false;

    const juce::File file (path);
    return file.existsAsFile() && ! file.isAChildOf (wavesFolder);
}

// The header attributes in the order every saved file carries them.
void setHeader (juce::XmlElement& root, const PresetMetadata& metadata)
{
    root.setAttribute ("genres", metadata.genres.joinIntoString (";"));
    root.setAttribute ("userTags", metadata.userTags.joinIntoString (";"));
    root.setAttribute ("subCategories", metadata.subCategories.joinIntoString (";"));
    root.setAttribute ("categories", metadata.category);
    root.setAttribute ("author", metadata.author);

    // An unrated preset gets no attribute; a missing rating is read back as 0.
    if (metadata.rating != 0)
        root.setAttribute ("rating", metadata.rating);

    root.setAttribute ("outerHeaderOnly", 1);
}
} // namespace

juce::Array<int> findExternalOscillatorFiles (const PyxSynth& synth, const juce::File& wavesFolder)
{
    juce::Array<int> codes;

    for (int k = 0; k < PyxAudioProcessor::numMainOscillators; ++k)
        if (isExternal (synth.mainOscFiles[k], wavesFolder))
            codes.add (k);

    for (int k = 0; k < PyxAudioProcessor::numSamplerSlots; ++k)
        if (isExternal (synth.getSamplerOscFile (k), wavesFolder))
            codes.add (PyxAudioProcessor::numMainOscillators + k);

    return codes;
}

bool writeSoundPreset (PyxAudioProcessor& processor, const juce::File& file, const PresetMetadata& metadata)
{
    juce::XmlElement root (processor.getStateTagName());
    processor.writeState (root);
    setHeader (root, metadata);

    if (! writeDocument (root, file))
        return false;

    // A write reported as successful is still read back from disk, so success means a complete
    // document with the layout mark.
    const auto written = readWholeDocument (file);
    return written != nullptr && hasCurrentLayout (*written);
}

bool saveSoundPreset (PyxAudioProcessor& processor, const juce::File& file, const PresetMetadata& metadata)
{
    // Nothing else is touched before the write has succeeded, so a failure leaves the manager and
    // library on the previous preset.
    if (! writeSoundPreset (processor, file, metadata))
        return false;

    auto& manager = processor.getPresetManager();
    manager.setSavedPresetFile (file);
    // Passing the file makes the new scan select its entry once it is adopted.
    processor.presetsList->rescan (file);
    manager.setHasBeenModified (false); // kept while the processor is loading
    return true;
}

void askToCopySamples (std::function<void (bool copy)> answer)
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Copy Samples?",
                                        "Do you want to copy external samples to the user folder?", {}, {}, nullptr,
                                        juce::ModalCallbackFunction::create ([answer] (int result) { answer (result != 0); }));
}

void saveSoundPresetAskingToCopy (PyxAudioProcessor& processor, const juce::File& file, const PresetMetadata& metadata,
                                  std::function<void (bool saved)> onSaved, const CopyQuestion& ask)
{
    const auto external = findExternalOscillatorFiles (processor.synth, getWavesFolder());

    // The answer may come after this function has returned, so everything but the processor is
    // captured by value.
    const auto save = [&processor, file, metadata, onSaved, external] (bool copy)
    {
        // Declining skips the copying only; the preset is saved either way.
        if (copy)
            for (const auto code : external)
                processor.synth.importOscFileToUserFolder (code); // a failed copy keeps the external file

        const auto saved = saveSoundPreset (processor, file, metadata);

        if (onSaved != nullptr)
            onSaved (saved);
    };

    if (external.isEmpty())
        save (false);
    else
        ask (save);
}

juce::File userPresetFileFor (const juce::File& presetsRoot, const juce::String& name, const juce::String& extension)
{
    const auto legalName = juce::File::createLegalFileName (name.trim());

    // A name such as ".." would otherwise be taken as a path step; an empty File tells the caller
    // there is no target.
    if (legalName.isEmpty() || legalName.containsOnly ("."))
        return {};

    return presetsRoot.getChildFile ("User").getChildFile ("User Presets").getChildFile (legalName + extension);
}

PresetMetadata metadataForResave (const PresetsList& library, const juce::File& file)
{
    // The entry in memory is preferred to a fresh read of the header on disk.
    if (const auto current = library.getCurrentPreset(); current != nullptr && current->file == file)
        return PresetMetadata::of (*current);

    // This entry lives on the stack, so no OnePreset::Ptr may be made to it: releasing the last
    // one would delete it.
    const OnePreset fromFile (file, library.getPresetsRoot());
    return PresetMetadata::of (fromFile);
}
} // namespace pyx::presets
