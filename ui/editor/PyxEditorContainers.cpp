// PyxEditor: exporting a sampler slot as a multisample container and
// installing one into the imported-patch library.

#include "ui/editor/PyxEditor.h"

#include "samples/containers/MultiSampleContainer.h"
#include "samples/patches/MultiSamplePatchSaving.h"
#include "ui/editor/import/FileWorkWithProgress.h"

namespace
{
// Adds up the sizes of the zone files on disk, as the amount of work handed to the progress run.
// Excluded zones and zones without a path add nothing, and a missing file counts as 0. A file that
// two zones use is counted twice: 10 MB shared by two zones gives 20 MB.
juce::int64 sampleBytes (const MultiSamplePatchRecord& patch)
{
    juce::int64 bytes = 0;

    for (const auto& zone : patch.zones)
        if (! zone.excluded && zone.path.isNotEmpty())
            bytes += juce::File (zone.path).getSize();

    return bytes;
}
} // namespace

void PyxEditor::createMultiSampleContainerClicked (int slot)
{
    // The slot is fixed when the button is clicked, so a tab chosen while the chooser is open does
    // not change what is exported.
    launchChooser ("Create Multi Sample Container...", lastMultiSampleFolder, "*.owmsc", true,
                   [slot] (PyxEditor& editor, const juce::File& target) { editor.writeMultiSampleContainer (slot, target); });
}

void PyxEditor::importMultiSampleContainerClicked (int)
{
    // The slot passed in is not used: the installed patch goes to whichever sampler slot is
    // selected once unpacking has ended.
    launchChooser ("Import Multi Sample Container...", lastMultiSampleFolder, "*.owmsc", false,
                   [] (PyxEditor& editor, const juce::File& container)
                   { editor.installMultiSampleContainer (container.getFullPathName()); });
}

// The patch is collected into a staging folder beside the target, as
// "<N>.MSPr" with its samples in "<M>.samples", and the container is packed
// from there; the target is only replaced once the new container is whole.
void PyxEditor::writeMultiSampleContainer (int slot, const juce::File& target)
{
    const auto patch = processor.synth.getMultiSamplePatch (slot);
    const auto name = target.getFileName();
    // A name not yet taken, because the whole folder is deleted at the end: for Piano.owmsc it is
    // Piano.owmsc.staging, with a number added if that exists.
    const auto staging = target.getParentDirectory().getNonexistentChildFile (name + ".staging", {}, false);

    auto work = [patch, staging, target, name] (const MultiSampleContainer::Progress& progress)
    {
        const auto patchTarget = staging.getChildFile (name).getChildFile (target.getFileNameWithoutExtension());
        // Stands when the staging folder or the patch in it cannot be made; otherwise the packer's
        // own result replaces it.
        auto result = juce::Result::fail ("The samples of the slot could not be collected for " + name);

        if (staging.createDirectory() && saveMultiSamplePatchFile (patch, patchTarget.getFullPathName(), true, false))
            result = MultiSampleContainer::write (staging, target, progress);

        // Runs after success and failure alike, so that the collected samples do not stay behind;
        // false keeps the deletion from following symbolic links.
        staging.deleteRecursively (false);
        return result;
    };

    FileWorkWithProgress::run ("Exporting " + name, sampleBytes (patch), progressWindowThreshold, std::move (work),
                               [safe = juce::Component::SafePointer<PyxEditor> (this), target] (const juce::Result& result)
                               {
                                   // The editor may be gone by the time the job ends. The job
                                   // works on its own copies and does not need it; only the
                                   // remembered folder and the message are dropped.
                                   if (safe == nullptr)
                                       return;

                                   safe->lastMultiSampleFolder = target;

                                   if (result.failed())
                                       safe->showErrorMessage (result.getErrorMessage());
                               });
}

void PyxEditor::installMultiSampleContainer (const juce::String& containerPath)
{
    const juce::File container (containerPath);
    const auto library = PyxSynth::getImportedMultiFolder();
    library.createDirectory();

    const auto fileName = container.getFileName();
    const auto instrument = container.getFileNameWithoutExtension();
    juce::StringPairArray renames;
    // Takes the container's extension out of both names: Strings.owmsc.samples becomes
    // Strings.samples and Strings.owmsc.MSPr becomes Strings.MSPr. The patch is loaded below under
    // the second name, so the two places must change together.
    renames.set (fileName + ".samples", instrument + ".samples");
    renames.set (fileName + ".MSPr", instrument + ".MSPr");

    auto work = [container, library, renames, instrument] (const MultiSampleContainer::Progress& progress)
    {
        return MultiSampleContainer::unpack (container, library, renames, instrument + ".samples", progress);
    };

    FileWorkWithProgress::run ("Installing " + fileName, container.getSize(), progressWindowThreshold, std::move (work),
                               [safe = juce::Component::SafePointer<PyxEditor> (this), container, library, instrument]
                               (const juce::Result& result)
                               {
                                   if (safe == nullptr)
                                       return;

                                   safe->lastMultiSampleFolder = container.getParentDirectory();

                                   if (result.failed())
                                   {
                                       safe->showErrorMessage (result.getErrorMessage());
                                       return;
                                   }

                                   // With no sampler slot selected (a negative index) the patch is
                                   // installed in the library but not loaded.
                                   if (const int slot = safe->getSelectedSamplerOsc(); slot >= 0)
                                       safe->loadSamplerSlotFile (slot, library.getChildFile (instrument + ".MSPr").getFullPathName(), true);
                               });
}
