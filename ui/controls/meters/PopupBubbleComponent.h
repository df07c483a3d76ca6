#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text bubble, always on top, owned by the component whose colours it uses;
// the owner sets its text, places it and shows or hides it.
class PopupBubbleComponent : public juce::BubbleComponent
{
public:
    explicit PopupBubbleComponent (juce::Component* owner);
    ~PopupBubbleComponent() override;

    void visibilityChanged() override;
    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;

    juce::Font font;
    juce::String text;

private:
    juce::Component* owner;
    bool isShown = false;
};
