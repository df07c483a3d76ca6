/*
 * Shows two matrix trees side by side and rebuilds a list of rows when its tree's structure
 * changes. Tree callbacks pass through treeChangedFor(), which picks the list, while
 * handleAsyncUpdate() rebuilds both. The macro list has fixed bounds that its rows share, whereas
 * the modulation list grows with its connections and scrolls inside the viewport. Its size
 * therefore has to be worked out again after a rebuild as well as after a resize.
 */
#include "ui/panels/matrix/PyxModulationsMatricesComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/panels/PanelControls.h"

#include <cmath>

namespace
{
// Left and top edges rounded down, right and bottom edges up.
juce::Rectangle<int> scaledArea (float x, float y, float w, float h, float s)
{
    const auto left = (int) std::floor (x * s);
    const auto top = (int) std::floor (y * s);
    // The size is taken from the rounded edges: x 14 and w 465 at scale 1.5 give left 21, right
    // edge 718.5 rounded up to 719, and so width 698.
    return { left, top, (int) std::ceil ((x + w) * s) - left, (int) std::ceil ((y + h) * s) - top };
}
} // namespace

PyxModulationsMatricesComponent::PyxModulationsMatricesComponent (PyxAudioProcessor& processor, MatrixTree& macroMatrix,
                                                                  MatrixTree& modMatrix)
    : macroTree (macroMatrix),
      modTree (modMatrix),
      macroList (macroMatrix, processor.synth),
      modulationList (modMatrix, processor.synth)
{
    setOpaque (true);
    closeButton.setButtonText ({});
    closeButton.setTriggeredOnMouseDown (true);
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    macroList.setName ("macroMatrixComp");
    modulationList.setName ("modulationMatrixComp");
    addAndMakeVisible (macroList);
    // The false keeps the viewport from deleting the list, which is a member of this class.
    viewport.setViewedComponent (&modulationList, false);
    addAndMakeVisible (viewport);

    treeChanged (macroTree);
    treeChanged (modTree);
    macroTree.addTreeListener (this);
    modTree.addTreeListener (this);
}

PyxModulationsMatricesComponent::~PyxModulationsMatricesComponent()
{
    // The listeners go first, so that no tree callback can ask for another update after the
    // pending one is cancelled.
    macroTree.removeTreeListener (this);
    modTree.removeTreeListener (this);
    cancelPendingUpdate();
    closeButton.removeListener (this);
}

void PyxModulationsMatricesComponent::treeChangedFor (const juce::ValueTree& state)
{
    pyx::panels::followOnMessageThread (*this, [this, &state]
    {
        // ValueTree's == compares the shared node and not the contents, so a change whose parent
        // is a nested node matches neither tree and rebuilds nothing.
        if (state == macroTree.getTree())
            treeChanged (macroTree);
        else if (state == modTree.getTree())
            treeChanged (modTree);
    });
}

void PyxModulationsMatricesComponent::handleAsyncUpdate()
{
    // An async update does not say which tree changed, so both lists are rebuilt.
    treeChanged (macroTree);
    treeChanged (modTree);
}

void PyxModulationsMatricesComponent::treeChanged (MatrixTree& tree)
{
    if (&tree == &macroTree)
    {
        macroList.rebuildRows();
    }
    else if (&tree == &modTree)
    {
        modulationList.rebuildRows();
        sizeModulationList();
    }
}

void PyxModulationsMatricesComponent::sizeModulationList()
{
    const auto s = pyx::panels::uiScaleOf (*this);
    // The row height is rounded before it is multiplied, so each connection adds the same number
    // of pixels. At scale 1.5, 31.5 becomes 32 and 10 connections make 320, from which the list
    // gives each row (320 - 10) / 10 = 31 and a gap of 1.
    modulationList.setSize (juce::jmax (0, viewport.getWidth() - juce::roundToInt (20.0f * s)),
                            modTree.getTree().getNumChildren() * juce::roundToInt (21.0f * s));
}

void PyxModulationsMatricesComponent::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        setVisible (false);
}

void PyxModulationsMatricesComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void PyxModulationsMatricesComponent::resized()
{
    ImageBasedComponent::resized();
    const auto s = pyx::panels::uiScaleOf (*this);
    const auto c = juce::roundToInt (0.1f * (float) getWidth());
    closeButton.setBounds (getWidth() - c, 0, c, c / 4);
    macroList.setBounds (scaledArea (14.0f, 70.0f, 465.0f, 336.0f, s));
    viewport.setBounds (scaledArea (514.0f, 70.0f, 465.0f, 336.0f, s));
    sizeModulationList();
}
