// PyxEditor: sample files, multisample patches and containers dragged from the
// desktop onto the sampler panel.

#include "ui/editor/PyxEditor.h"

#include "ui/editor/PyxEditorSimplePanel.h"

namespace
{
// hasFileExtension splits this list at the semicolons and ignores case. It decides about a file
// dragged alone; dropIntoSlot tells the endings apart again, and one it does not name there is
// treated as a sample.
const char* const singleFileExtensions = ".wav;.aif;.wave;.aiff;.MSPr;.owmsc";

bool isSampleFile (const juce::String& path)
{
    return juce::File (path).hasFileExtension (PyxEditor::sampleFileExtensions);
}
} // namespace

// With several files one sample is enough: a sample dragged along with a text file is accepted,
// and importDroppedSamples later leaves the text file out. An empty list gives false.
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
            // A hidden panel's slot is passed over, so the files go to the slot whose panel is
            // showing.
            if (! samplers.panels[slot]->isVisible())
                continue;

            dropIntoSlot (slot, files);
            lastMultiSampleFolder = juce::File (files[0]).getParentDirectory();
        }
    }

    // Stands outside the test so that a refused drop clears the highlights too.
    hideDropHighlights();
}

bool PyxEditor::isMultisamplePageVisible() const
{
    return std::any_of (importHooks.pages.begin(), importHooks.pages.end(),
                        [] (const juce::Component* page) { return page != nullptr && page->isVisible(); });
}

// Entering shows the highlights (the pages' one only over a visible page);
// each move lights the one under the mouse.
void PyxEditor::showDropHighlights (bool entering, int x, int y)
{
    // The lit state is worked out afresh from the mouse position on each call, so a highlight goes
    // out again once the mouse leaves its bounds.
    const auto light = [x, y] (SimplePanel& panel) {
        panel.showLowerHalf = panel.getBounds().contains (x, y);
        panel.repaint();
    };

    // Visibility is switched on here and off in hideDropHighlights; a move changes no visibility,
    // it just relights.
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

// Over the sampler (its three panels share one place) or over a multisample
// page that shows.
bool PyxEditor::acceptsDropAt (int x, int y) const
{
    // The panel's bounds are compared with the mouse position untranslated, which holds while the
    // panel sits directly in the editor.
    if (auto* samplerPanel = samplers.panels.getFirst(); samplerPanel != nullptr && samplerPanel->getBounds().contains (x, y))
        return true;

    return std::any_of (importHooks.pages.begin(), importHooks.pages.end(), [this, x, y] (const juce::Component* page)
    {
        // A page may sit deeper in the component tree, so its bounds are first converted from its
        // parent's coordinates to the editor's.
        return page != nullptr && page->isVisible()
               && getLocalArea (page->getParentComponent(), page->getBounds()).contains (x, y);
    });
}

void PyxEditor::dropIntoSlot (int slot, const juce::StringArray& files)
{
    if (files.size() != 1)
    {
        importDroppedSamples (files);
        return;
    }

    const auto& path = files[0];

    if (path.endsWithIgnoreCase (".owmsc"))
        installMultiSampleContainer (path);
    else if (path.endsWithIgnoreCase (".MSPr"))
    {
        // The patch is loaded before the dialog opens, and singleFileMode is set before
        // showImportDialog because that call hands dialogRequest to the hook.
        loadSamplerSlotFile (slot, path, false);
        dialogRequest.singleFileMode = true;
        showImportDialog (EditorImportHooks::Dialog::collectSamples);
    }
    else if (processor.synth.countLoadedZones (slot) > 0)
        importDroppedSamples (files);
    else
        importSamplerFile (slot, juce::File (path));
}
