#pragma once

#include "ui/skin/ImageBasedComponent.h"
#include "ui/panels/matrix/PyxModMatrixComponent.h"

class PyxAudioProcessor;

// The pop-up of the two matrix trees: the macro matrix on the left, the
// per-voice modulation matrix on the right in a scrolling view, and a close
// button. The rows follow the trees' structure.
class PyxModulationsMatricesComponent : public ImageBasedComponent,
                                        private juce::Button::Listener,
                                        private juce::ValueTree::Listener,
                                        private juce::AsyncUpdater
{
public:
    PyxModulationsMatricesComponent (PyxAudioProcessor& processor, MatrixTree& macroMatrix, MatrixTree& modMatrix);
    ~PyxModulationsMatricesComponent() override;

    // Rebuilds the rows of the list that shows the tree.
    void treeChanged (MatrixTree& tree);

    PyxModMatrixComponent& getMacroList() noexcept { return macroList; }
    PyxModMatrixComponent& getModulationList() noexcept { return modulationList; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) override { treeChangedFor (parent); }
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override { treeChangedFor (parent); }
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) override { treeChangedFor (parent); }
    void valueTreeRedirected (juce::ValueTree& redirected) override { treeChangedFor (redirected); }
    void treeChangedFor (const juce::ValueTree& state);
    void handleAsyncUpdate() override;
    void sizeModulationList();

    MatrixTree& macroTree;
    MatrixTree& modTree;
    PyxModMatrixComponent macroList, modulationList;
    juce::Viewport viewport { "modulationMatrixCompViewPort" };
    juce::TextButton closeButton { "ModMatricesCloseButton" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxModulationsMatricesComponent)
};
