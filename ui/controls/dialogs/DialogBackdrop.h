#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What every dialog of the editor shows behind it: the rest of its parent
// dimmed and a soft shadow round the dialog. It takes the clicks meant for
// what lies behind, so only the dialog answers while it is open. A dialog
// holds one as a member; the backdrop follows it: shown and hidden with it,
// placed in the dialog's parent right behind it, over the parent's whole area.
// A dialog drawn as a picture inside a larger clear component follows that
// component and names the picture, which casts the shadow.
// Message thread only.
class DialogBackdrop : public juce::Component,
                       private juce::ComponentListener
{
public:
    static constexpr float dimAlpha = 0.45f;

    // shadowed: what casts the shadow, the dialog itself or one of its children.
    explicit DialogBackdrop (juce::Component& dialog, juce::Component* shadowed = nullptr);
    ~DialogBackdrop() override;

    // The dialog's area in the backdrop, where the shadow is cast.
    juce::Rectangle<int> getDialogArea() const;

    void paint (juce::Graphics& g) override;
    void parentSizeChanged() override;

private:
    void componentVisibilityChanged (juce::Component& component) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void componentChildrenChanged (juce::Component& component) override;

    void follow();
    void watchParent (juce::Component* parent);

    juce::Component& dialog;
    juce::Component& shadowed;
    // The dialog's parent, heard for reorders of its children: a dialog
    // brought to the front takes its backdrop along.
    juce::Component::SafePointer<juce::Component> watchedParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogBackdrop)
};
