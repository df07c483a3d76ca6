#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <array>

// The on-screen piano keyboard drawn from skin images: every key image is a
// strip of two frames (up above, pressed below), key positions follow the
// black-key image's width, and chosen keys carry a dot. Owned by its panel
// with the processor's keyboard state; the skin sets the images and repaints.
// White keys whose image is missing are drawn as plain keys.
class OrvaneKeyboardComponent : public juce::MidiKeyboardComponent
{
public:
    OrvaneKeyboardComponent (juce::MidiKeyboardState& keyboardState, juce::KeyboardComponentBase::Orientation keyOrientation);
    ~OrvaneKeyboardComponent() override;

    // Marks the given notes; an equal list (same notes in the same order) changes nothing.
    void setHighlightedKeys (const juce::Array<int>& notes);
    const juce::Array<int>& getHighlightedKeys() const noexcept { return highlightedKeys; }

    juce::Range<float> getKeyPosition (int midiNoteNumber, float keyWidth) const override;
    void drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour noteFillColour) override;
    juce::String getWhiteNoteText (int midiNoteNumber) override;

    virtual void drawKeyMarker (juce::Graphics& g, int x, int y, int width, int height);
    // A key the keyboard shows as chosen (a chord's note, a selected key):
    // drawn pressed and filled in the accent. None here.
    virtual bool isChosen (int) const { return false; }

    juce::Image blackKeyLeftImage, blackKeyCenterImage, blackKeyRightImage;
    std::array<juce::Image, 7> whiteKeyImages;   // by letter A .. G
    juce::Image firstKeyImage, lastKeyImage;
    juce::StringArray noteLetters { "A", "B", "C", "D", "E", "F", "G" };
    bool blackKeysHighResolution = false;
    bool whiteKeysHighResolution = false;
    float blackKeyScale = 1.0f;
    float whiteKeyScale = 1.0f;
    juce::Colour markerColourDown { 0xff6389c2 };
    juce::Colour markerColourUp { 0xff6389c2 };

private:
    void drawMarkerIfHighlighted (int note, juce::Graphics& g, juce::Rectangle<int> area, bool isDown);
    void drawIfChosen (int note, juce::Graphics& g, juce::Rectangle<int> area) const;
    const juce::Image& findWhiteKeyImage (int note) const;

    juce::Array<int> highlightedKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneKeyboardComponent)
};
