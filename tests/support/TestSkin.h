#pragma once

#include <juce_graphics/juce_graphics.h>

namespace pyx::test
{
// A skin folder in the shared data's "GUI" folder of the running test binary,
// removed again with the object. Paths are relative to the skin folder.
class TestSkin
{
public:
    explicit TestSkin (const juce::String& name);
    ~TestSkin();

    const juce::String& getName() const noexcept { return name; }
    const juce::File& getFolder() const noexcept { return folder; }

    // Writes "<layout>" + entries + "</layout>".
    juce::File writeLayout (const juce::String& entries, const juce::String& path = "layout.xml") const;
    // Writes a PNG of one colour (RGB when opaque, else ARGB).
    juce::File writeImage (const juce::String& path, int width, int height, bool opaque = false,
                           juce::Colour colour = juce::Colours::grey) const;
    juce::File writeText (const juce::String& path, const juce::String& text) const;

private:
    juce::String name;
    juce::File folder;
};
} // namespace pyx::test
