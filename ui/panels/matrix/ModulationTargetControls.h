#pragma once

#include "engine/modulation/MatrixTree.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/PercentageSlider.h"

#include <vector>
#include <memory>

class PyxSynth;

// A panel's modulation targets (an LFO's two, one for each arpeggiator
// lane): each a destination menu with its arrows and a depth knob, editing
// one connection of the matrix from the target's source. In turn, each target
// binds to its source's first connection in slot order that the target
// before it has not taken, else to the first free one. How a target fares
// without either is its Binding:
// - firstOfSource (the LFO's): it is unbound, and its controls write nothing.
// - kept (the arpeggiator lanes'): it keeps a binding that is still its
//   source's before looking further, and when it finds nothing it keeps the
//   connection it had while that is still in the tree (showing no
//   destination once another source has it). Its controls then write a
//   connection of its own, appended after the last slot: a destination with
//   depth 1, a depth with the destination "none"; another source's
//   connection is never written from here.
// Names: a connection's "source" and "dest" are matched with the targets'
// source and the destinations exactly (the LFO's) or ignoring case (the
// arpeggiator lanes', as the matrices that play them do).
// The controls are added to the owner, named prefix + "ComboBox" n,
// prefix + "ComboBoxArrows" n and prefix + "SendKnob" n (n = 1, 2, ...).
//
// Message thread. A change of the tree there shows at once; from another
// thread (a state the host restores) it only raises a flag that the message
// thread polls.
class ModulationTargetControls : private juce::ComboBox::Listener,
                                 private juce::Slider::Listener,
                                 private juce::ValueTree::Listener,
                                 private juce::ChangeListener,
                                 private juce::MouseListener
{
public:
    enum class Binding { firstOfSource, kept };
    enum class Names { exact, ignoringCase };

    // One target per source name, in order.
    ModulationTargetControls (MatrixTree& tree, PyxSynth& synth, const juce::StringArray& sourceNames,
                              juce::Component& owner, const juce::String& namePrefix,
                              Binding binding = Binding::firstOfSource, Names names = Names::exact);
    ~ModulationTargetControls() override;

    // Rebuilds both menus (the sampler slots' zone counts may differ).
    void refreshMenus();
    // Binds each target to its source's first connection, else to the first free one.
    void relink();
    // Relinks, then shows the bound connections in the controls.
    void showConnections();

    struct Target
    {
        juce::String source; // what the target writes as its connection's source
        std::unique_ptr<juce::ComboBox> menu;
        std::unique_ptr<NavigationArrowsComp> arrows;
        std::unique_ptr<PercentageSlider> depth;
        juce::ValueTree connection;
    };

    std::vector<Target> targets;

private:
    void buildTarget (Target& target, const juce::String& number, juce::Component& owner, const juce::String& prefix);
    void comboBoxChanged (juce::ComboBox* box) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { followTree(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { followTree(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { followTree(); }
    void valueTreeRedirected (juce::ValueTree&) override { followTree(); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { refreshMenus(); }
    void mouseDown (const juce::MouseEvent&) override { refreshMenus(); }
    void followTree();
    bool isInTree (const juce::ValueTree& connection) const;
    // Whether the connection's "source" names the target's source.
    bool isFromSource (const juce::ValueTree& connection, const Target& target) const;
    // Whether the target's binding is a connection of its source in the tree.
    bool ownsConnection (const Target& target) const;
    // Whether it is that or a free one: what the target's controls write.
    bool mayWrite (const Target& target) const;
    // Appends a connection of the target's source after the last slot.
    void appendConnection (const Target& target, const juce::String& dest, float depth);

    MatrixTree& tree;
    PyxSynth& synth;
    const Binding binding;
    const bool namesIgnoreCase;
    const juce::StringArray destinationNames;
    pyx::controls::ControlUpdate followFromOtherThread { [this] { showConnections(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationTargetControls)
};
