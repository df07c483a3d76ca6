#pragma once

#include "engine/modulation/MatrixTree.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps a panel's destination combo box in step with one connection of a
// source: the source's first connection in slot order, else a reserved free
// one. The panel fills the box's menu; the attachment selects and writes.
class ModulationComboboxAttachement : private juce::ComboBox::Listener,
                                      private juce::ValueTree::Listener,
                                      private juce::AsyncUpdater
{
public:
    ModulationComboboxAttachement (MatrixTree& tree, const juce::String& sourceName, juce::ComboBox& comboBox);
    ~ModulationComboboxAttachement() override;

    // Binds to the source's connection, else to a free one, else to none.
    void relink();
    // Relinks and shows the bound connection's destination.
    void updateFromMatrix();

    const juce::ValueTree& getConnection() const noexcept { return connection; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { followTree(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { followTree(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { followTree(); }
    void valueTreeRedirected (juce::ValueTree&) override { followTree(); }
    void handleAsyncUpdate() override { updateFromMatrix(); }
    void followTree();

    MatrixTree& tree;
    juce::ValueTree connection;
    const juce::String sourceName;
    juce::Component::SafePointer<juce::ComboBox> comboBox;
    const juce::StringArray destinationNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationComboboxAttachement)
};
