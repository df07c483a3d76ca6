#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A button drawn from one frame of a skin image strip: an off and an on frame,
// optionally each with a frame shown while the mouse is over it. Panels own
// it; the skin gives it its image after construction, by component name.
// Until then (or when the skin lacks the image) it draws a plain outline so it
// can still be found and used.
class StripImageButton : public juce::Button
{
public:
    StripImageButton (const juce::String& name, const juce::Image& image = {},
                      bool statesInRows = true, bool hasOverFrames = false);
    ~StripImageButton() override;

    // Stores the strip and derives the frame size; the same image with the
    // same flag changes nothing.
    void setStripImage (const juce::Image& image, bool highResolution);

    const juce::Image& getStripImage() const noexcept { return stripImage; }
    bool isHighResolution() const noexcept { return highResolution; }
    int getFrameWidth() const noexcept { return frameWidth; }
    int getFrameHeight() const noexcept { return frameHeight; }

    // Drawing settings; every panel keeps the defaults.
    bool stretchToBounds = true;
    bool tintWithColour = false;
    juce::Colour tintColour;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void updateFrameSize();
    juce::Rectangle<int> getDestination() const;
    void paintFallback (juce::Graphics& g, bool on);

    juce::Image stripImage;
    const bool statesInRows;
    const bool hasOverFrames;
    int frameWidth = 0;
    int frameHeight = 0;
    bool highResolution = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripImageButton)
};
