#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What every dialog of the editor shows behind it: the whole editor dimmed
// but for the dialog, and a soft shadow round the dialog. It takes the clicks
// meant for anything but the dialog, so only the dialog answers while it is
// open. A dialog holds one as a member; the backdrop follows it: shown while
// the dialog and every parent up to the editor are, laid over the editor's
// whole area in front of its other children, with a hole where the dialog is.
// Backdrops keep their dialogs' order, so a dialog opened from a dialog, or
// brought in front of another, dims that one too. A dialog drawn as a picture inside
// a larger clear component follows that component and names the picture,
// which makes the hole and casts the shadow. Outside an editor the dialog's
// outermost parent stands in for it. Message thread only.
class DialogBackdrop : public juce::Component,
                       private juce::ComponentListener
{
public:
    static constexpr float dimAlpha = 0.45f;

    // shadowed: what casts the shadow, the dialog itself or one of its children.
    explicit DialogBackdrop (juce::Component& dialog, juce::Component* shadowed = nullptr);
    ~DialogBackdrop() override;

    // The dialog's area in the backdrop: the hole, round which the shadow is cast.
    juce::Rectangle<int> getDialogArea() const;

    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;
    void parentSizeChanged() override;

private:
    void componentVisibilityChanged (juce::Component& component) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void componentChildrenChanged (juce::Component& component) override;

    juce::Component* findHost() const;
    bool isDialogOpenIn (const juce::Component& host) const;
    juce::Array<int> pathOfTheDialogIn (const juce::Component& host) const;
    static void orderBackdropsOf (juce::Component& host);
    void follow();
    void watchAncestorsUpTo (juce::Component* host);

    juce::Component& dialog;
    juce::Component& shadowed;
    // The dialog's parents up to the editor, heard for their visibility, their
    // moves into other parents and, the editor, for reorders of its children.
    juce::Array<juce::Component::SafePointer<juce::Component>> watched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogBackdrop)
};
