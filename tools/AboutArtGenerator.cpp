// Draws the about box's two pictures, each at 440 x 132 and 880 x 264, and
// writes them as PNG data into a source file that the shared code compiles
// in: a dark blue gradient behind, and a transparent overlay carrying the
// product mark, the caption of the version line and the credits.
//
//   pyx_about_art_generator <display font file> <output .cpp>

#include "ui/controls/Palette.h"

#include <juce_graphics/juce_graphics.h>

#include <fstream>
#include <iostream>

namespace
{
namespace palette = pyx::palette;

constexpr int width = 440, height = 132;

// Where the editor puts the version line, as fractions of the picture: the
// standard and the high-resolution pictures place it differently.
constexpr float versionLeftStandard = 0.65f, versionLeftHigh = 0.74f, versionTop = 0.23f, versionHeight = 0.08f;

juce::Image drawBackground (int scale)
{
    juce::Image image (juce::Image::RGB, width * scale, height * scale, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1e3048), 0.0f, 0.0f, juce::Colour (0xff0b111a), 0.0f,
                                             (float) image.getHeight(), false));
    g.fillAll();
    g.setColour (palette::panelEdge);
    g.drawRect (image.getBounds(), scale);
    return image;
}

void drawSpaced (juce::Graphics& g, const juce::String& text, juce::Font font, float x, float y, float spacing)
{
    g.setFont (font);

    for (auto c : text)
    {
        const auto glyph = juce::String::charToString (c);
        g.drawSingleLineText (glyph, juce::roundToInt (x), juce::roundToInt (y));
        x += font.getStringWidthFloat (glyph) + spacing;
    }
}

juce::Image drawOverlay (const juce::Typeface::Ptr& face, int scale)
{
    const auto s = (float) scale;
    juce::Image image (juce::Image::ARGB, width * scale, height * scale, true);
    juce::Graphics g (image);
    const juce::Font display (face);

    // The mark: the name, its number in the accent, a line under both.
    const auto markFont = display.withHeight (46.0f * s);
    g.setFont (markFont);
    g.setColour (palette::text);
    g.drawSingleLineText ("PYX", juce::roundToInt (24.0f * s), juce::roundToInt (66.0f * s));
    const auto pyxWidth = markFont.getStringWidthFloat ("PYX ");
    g.setColour (palette::accent);
    g.drawSingleLineText ("2", juce::roundToInt (24.0f * s + pyxWidth), juce::roundToInt (66.0f * s));
    g.fillRect (juce::Rectangle<float> (24.0f * s, 74.0f * s, 132.0f * s, 1.5f * s));

    g.setColour (palette::textDim);
    drawSpaced (g, "POLYPHONIC SYNTHESIZER", display.withHeight (9.0f * s), 24.0f * s, 88.0f * s, 1.2f * s);

    // The caption of the version line, ending just before the line itself.
    const auto left = (scale == 1 ? versionLeftStandard : versionLeftHigh) * (float) image.getWidth();
    const auto captionFont = display.withHeight (9.0f * s);
    const auto captionBaseline = (versionTop + versionHeight * 0.85f) * (float) image.getHeight();
    const auto captionWidth = captionFont.getStringWidthFloat ("VERSION") + 6 * 1.0f * s;
    drawSpaced (g, "VERSION", captionFont, left - captionWidth - 6.0f * s, captionBaseline, 1.0f * s);

    // The credits, bottom right.
    const auto creditsFont = display.withHeight (9.5f * s);
    g.setFont (creditsFont);
    g.setColour (palette::text.withAlpha (0.85f));
    const juce::StringArray credits { "Sound engine, panels and skin", "by the Orvanelworks team",
                                      "Thank you for playing" };

    for (int i = 0; i < credits.size(); ++i)
    {
        const auto area = juce::Rectangle<float> (200.0f * s, (80.0f + 14.0f * (float) i) * s, 216.0f * s, 14.0f * s);
        g.drawText (credits[i], area, juce::Justification::centredRight, false);
        g.setColour (palette::textDim);
    }

    return image;
}

juce::MemoryBlock encode (const juce::Image& image)
{
    juce::MemoryBlock data;
    juce::MemoryOutputStream stream (data, false);
    juce::PNGImageFormat().writeImageToStream (image, stream);
    stream.flush();
    return data;
}

void writeArray (std::ofstream& out, const char* name, const juce::MemoryBlock& data)
{
    out << "const unsigned char " << name << "[] = {";
    const auto* bytes = static_cast<const unsigned char*> (data.getData());

    for (size_t i = 0; i < data.getSize(); ++i)
        out << (i % 20 == 0 ? "\n    " : " ") << (int) bytes[i] << ",";

    out << "\n};\nconst int " << name << "Size = " << data.getSize() << ";\n\n";
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: pyx_about_art_generator <display font file> <output .cpp>\n";
        return 1;
    }

    juce::MemoryBlock fontData;

    if (! juce::File (argv[1]).loadFileAsData (fontData))
    {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }

    const auto face = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());
    std::ofstream out (argv[2]);
    out << "// Written by tools/AboutArtGenerator.cpp at build time; do not edit.\n"
           "#include \"resources/AboutArt.h\"\n\nnamespace pyx::about\n{\n";
    writeArray (out, "background", encode (drawBackground (1)));
    writeArray (out, "backgroundHigh", encode (drawBackground (2)));
    writeArray (out, "overlay", encode (drawOverlay (face, 1)));
    writeArray (out, "overlayHigh", encode (drawOverlay (face, 2)));
    out << "} // namespace pyx::about\n";
    return out.good() ? 0 : 1;
}
