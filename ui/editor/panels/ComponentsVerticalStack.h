#pragma once

#include "ui/controls/strips/StripImageButton.h"

// The place where the chord-memory and arpeggiator pages share the screen.
// It shows one of its panels on a small background, or all of them stacked
// bottom-up on a large one; "showAllButton" switches between the two views
// and remembers the panel to return to. It stays visible exactly while one
// of its panels is. The panels belong to the editor, which destroys them
// before the stack; the skin places the stack, its backgrounds and button.
class ComponentsVerticalStack : public juce::Component,
                                private juce::ComponentListener,
                                private juce::Button::Listener
{
public:
    static constexpr float panelHeightFraction = 0.482f;

    ComponentsVerticalStack();
    ~ComponentsVerticalStack() override;

    // Stacks the panel (hidden) above the ones added before.
    void addPanel (juce::Component* panel);
    // The one-panel view with the panel at index shown (none when out of range).
    void showPanel (int index);

    void resized() override;
    void visibilityChanged() override;

    juce::Component* getRememberedPanel() const { return rememberedPanel.getComponent(); }

    juce::ImageComponent allPanelsBackground { "ArpQordComboBackground" };
    juce::ImageComponent onePanelBackground { "ArpQordComboBackgroundSmall" };
    StripImageButton showAllButton { "showAllButton" };

private:
    void buttonClicked (juce::Button* button) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void showAllPanels();
    int indexOf (juce::Component* panel) const;

    juce::Array<juce::Component::SafePointer<juce::Component>> panels;
    juce::Array<float> heightFractions;
    juce::Component::SafePointer<juce::Component> rememberedPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentsVerticalStack)
};
