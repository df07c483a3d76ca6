#pragma once

#include "ui/controls/strips/StripImageButton.h"

// A previous/next arrow pair that panels put beside a combo box or a name.
// With a combo box attached the arrows step its selection round; either way
// every listener hears which arrow was clicked. The skin finds the arrows'
// images by their names, "navigationLeftArrow" and "navigationRightArrow".
class NavigationArrowsComp : public juce::Component,
                             private juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void navigationArrowClicked (NavigationArrowsComp* source, bool isLeft) = 0;
    };

    // attachedComponent: a combo box to step, or null.
    explicit NavigationArrowsComp (juce::Component* attachedComponent);
    ~NavigationArrowsComp() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void resized() override;

    StripImageButton& getLeftArrow() noexcept { return leftArrow; }
    StripImageButton& getRightArrow() noexcept { return rightArrow; }

private:
    void buttonClicked (juce::Button* button) override;

    juce::ListenerList<Listener> listeners;
    StripImageButton leftArrow { "navigationLeftArrow" };
    StripImageButton rightArrow { "navigationRightArrow" };
    juce::WeakReference<juce::Component> attached;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationArrowsComp)
};
