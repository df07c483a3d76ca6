#pragma once

#include "samples/mapping/PyxMultisamplerDataSource.h"
#include "ui/controls/Palette.h"
#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"

// The keyboard beside a zone table: it shows the current zone of the slot
// (the keys of its range pressed, its root key marked in red) and edits it by
// clicks. It never plays. With the learn target on the low or high key a left
// click sets the low key and any other button the high key (the target's own
// key is left alone); with the target on the root key a left click sets the
// root key. Range clicks change the current zone only; a root key follows
// the data source's rules for a selection. A page owns it over a keyboard
// state of its own; it listens to its data source for its whole life, so
// the page destroys the keyboards before the data sources.
class PyxKeyRangeMidiKeyboardComponent : public OrvaneKeyboardComponent,
                                         public PyxMultisamplerDataSource::Listener
{
public:
    PyxKeyRangeMidiKeyboardComponent (PyxMultisamplerDataSource& source, juce::MidiKeyboardState& state,
                                      juce::KeyboardComponentBase::Orientation orientation);
    ~PyxKeyRangeMidiKeyboardComponent() override;

    int getLowKey() const noexcept { return lowKey; }
    int getHighKey() const noexcept { return highKey; }
    int getRootKey() const noexcept { return rootKey; }

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent& event) override;

    void drawWhiteNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour noteFillColour) override;

    // PyxMultisamplerDataSource::Listener
    void zonesChanged() override;
    void selectedZoneChanged (PyxMultisamplerDataSource& source, int row) override;

    juce::Colour rootMarkerColour = pyx::palette::modulation;

private:
    int findNoteAt (juce::Point<float> position) const;
    bool inRange (int note) const noexcept { return lowKey <= note && note <= highKey; }
    void markRoot (int note, juce::Graphics& g, juce::Rectangle<float> area);
    void repaintKey (int note);
    void writeRange();
    void showCurrentZone();

    PyxMultisamplerDataSource& source;
    int lowKey = 0, highKey = 127, rootKey = 60;
    int previousKey = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxKeyRangeMidiKeyboardComponent)
};
