#include "ui/notes/chordmemory/InputMidiKeyBoardComponent.h"

void InputMidiKeyBoardComponent::drawWhiteNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                                bool isOver, juce::Colour lineColour, juce::Colour textColour)
{
    OrvaneKeyboardComponent::drawWhiteNote (note, g, area, isDown || note == selectedKey, isOver, lineColour, textColour);
}

void InputMidiKeyBoardComponent::drawBlackNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                                bool isOver, juce::Colour noteFillColour)
{
    OrvaneKeyboardComponent::drawBlackNote (note, g, area, isDown || note == selectedKey, isOver, noteFillColour);
}

void InputMidiKeyBoardComponent::drawKeyMarker (juce::Graphics& g, int x, int y, int width, int height)
{
    g.fillEllipse ((float) x + (float) width * 0.5f - 2.0f, (float) (y + height - 6), 4.0f, 4.0f);
}
