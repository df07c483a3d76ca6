// PyxEditor: sample files, multisample patches and containers dragged from the
// desktop onto the sampler panel.

#include "ui/editor/PyxEditor.h"

#include "ui/editor/PyxEditorSimplePanel.h"

namespace
{
const char* const singleFileExtensions = ".wav;.aif;.wave;.aiff;.MSPr;.owmsc";
const char* const sampleExtensions = ".wav;.aif;.wave;.aiff";

bool isSampleFile (const juce::String& path)
{
    return juce::File (path).hasFileExtension (sampleExtensions);
}
} // namespace

bool PyxEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (files.size() == 1)
        return juce::File (files[0]).hasFileExtension (singleFileExtensions);

    // Patches and containers count only alone.
    return std::any_of (files.begin(), files.end(), isSampleFile);
}

void PyxEditor::fileDragEnter (const juce::StringArray&, int x, int y)
{
    showDropHighlights (true, x, y);
}

void PyxEditor::fileDragMove (const juce::StringArray&, int x, int y)
{
    showDropHighlights (false, x, y);
}

void PyxEditor::fileDragExit (const juce::StringArray&)
{
    hideDropHighlights();
}

void PyxEditor::filesDropped (const juce::StringArray& files, int x, int y)
{
    if (acceptsDropAt (x, y))
    {
        for (int slot = 0; slot < samplers.panels.size(); ++slot)
        {
            if (! samplers.panels[slot]->isVisible())
                continue;

            dropIntoSlot (slot, files);
            lastImportFolder = juce::File (files[0]).getParentDirectory();
        }
    }

    hideDropHighlights();
}

bool PyxEditor::isMultisamplePageVisible() const
{
    return false; // the multisample pages are not part of this editor yet
}

int PyxEditor::getSelectedZoneRow() const
{
    return 0; // the whole slot, until the multisample pages select zone rows
}

// Entering shows the highlights (the pages' one only over a visible page);
// each move lights the one under the mouse.
void PyxEditor::showDropHighlights (bool entering, int x, int y)
{
    const auto light = [x, y] (SimplePanel& panel) {
        panel.showLowerHalf = panel.getBounds().contains (x, y);
        panel.repaint();
    };

    if (entering)
    {
        if (isMultisamplePageVisible())
        {
            samplerUIDragWindow->setVisible (true);
            light (*samplerUIDragWindow);
            samplerUIDragWindow->toFront (false);
        }

        samplerDragWindow->setVisible (true);
        light (*samplerDragWindow);
        return;
    }

    light (*samplerDragWindow);

    if (isMultisamplePageVisible())
        light (*samplerUIDragWindow);
}

void PyxEditor::hideDropHighlights()
{
    samplerDragWindow->setVisible (false);
    samplerUIDragWindow->setVisible (false);
}

bool PyxEditor::acceptsDropAt (int x, int y) const
{
    // The three sampler panels share one place.
    auto* samplerPanel = samplers.panels.getFirst();
    return samplerPanel != nullptr && samplerPanel->getBounds().contains (x, y);
}

void PyxEditor::dropIntoSlot (int slot, const juce::StringArray& files)
{
    if (files.size() != 1)
    {
        importDroppedSamples (files);
        return;
    }

    const auto& path = files[0];

    // Patches are told by their extension as written, so "x.mspr" is no patch.
    if (path.endsWith (".MSPr"))
        loadSamplerSlotFile (slot, path);
    else if (path.endsWith (".owmsc"))
        return; // containers are unpacked by the multisample library, never played as a sample
    else if (processor.synth.samplerSlots[(size_t) slot].getNumLoadedZones() == 0)
        importSamplerFile (slot, juce::File (path));
    else
        importDroppedSamples (files);
}

//==============================================================================
// The sample-file operations.

void PyxEditor::loadSamplerSlotFile (int slot, const juce::String& patchPath)
{
    processor.synth.loadMultiSamplePatchFile (slot, patchPath);
}

void PyxEditor::importSamplerFile (int slot, const juce::File& file)
{
    if (file.getFileExtension() == ".MSPr")
        loadSamplerSlotFile (slot, file.getFullPathName());
    else
        processor.synth.loadSamplerFile (slot, file.getFullPathName());
}

void PyxEditor::importDroppedSamples (const juce::StringArray& files)
{
    pendingSampleFiles.clear();

    for (const auto& path : files)
        if (isSampleFile (path))
            pendingSampleFiles.add (path);

    if (! pendingSampleFiles.isEmpty())
        processor.synth.loadMultiSampleFiles (samplers.current, pendingSampleFiles, true);
}
