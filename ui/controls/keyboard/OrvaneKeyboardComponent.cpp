/*
 * Lays out and draws the piano's keys from two-frame images. getKeyPosition sets where a key lies
 * and how wide it is, and the two draw methods fill the area that results. Each of them picks an
 * image by the note's letter, draws the frame for up or down, then the chosen overlay and last the
 * highlight marker. A key that isChosen reports looks pressed even when its note is not sounding.
 */
#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"

#include "ui/controls/Palette.h"

namespace
{
// Names use sharps and carry no octave: 61 gives "C#", never "Db". The first letter therefore
// tells which white key a black one follows, which the image choice relies on.
juce::String sharpName (int note)
{
    return juce::MidiMessage::getMidiNoteName (note, true, false, 3);
}

// Draws the up or pressed half of a two-frame key image into dest, opaque:
// an image takes the opacity of the colour last set, which the overlay or
// marker of a key drawn before may have left translucent.
void drawKeyFrame (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> dest, bool isDown)
{
    const auto fh = image.getHeight() / 2;
    g.setOpacity (1.0f);
    g.drawImage (image, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(),
                 0, isDown ? fh : 0, image.getWidth(), fh);
}
} // namespace

OrvaneKeyboardComponent::OrvaneKeyboardComponent (juce::MidiKeyboardState& keyboardState,
                                                  juce::KeyboardComponentBase::Orientation keyOrientation)
    : juce::MidiKeyboardComponent (keyboardState, keyOrientation)
{
    // Zero alpha makes these parts of the base class's drawing invisible, so they do not show over
    // the skin.
    setColour (whiteNoteColourId, juce::Colour (0x00ffffff));
    setColour (upDownButtonBackgroundColourId, juce::Colour (0x00ffffff));
    setColour (keySeparatorLineColourId, juce::Colour (0x00ffffff));
    setScrollButtonsVisible (false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

OrvaneKeyboardComponent::~OrvaneKeyboardComponent() = default;

juce::String OrvaneKeyboardComponent::getWhiteNoteText (int)
{
    return {};
}

void OrvaneKeyboardComponent::setHighlightedKeys (const juce::Array<int>& notes)
{
    // Setting the same list again costs no repaint.
    if (notes == highlightedKeys)
        return;

    highlightedKeys = notes;
    repaint();
}

// Counts seven white keys to an octave, adds the steps within it and shifts some black keys by a
// pixel or two. With w = 20, note 61 starts from 5 * 140 + 20 - 1 = 719. A black image 24 pixels
// wide at scale 1 and normal resolution gives half = 12, so the key spans 707 to 731.
juce::Range<float> OrvaneKeyboardComponent::getKeyPosition (int note, float w) const
{
    // Both tables are indexed by semitone from C. A black key's step is the boundary between its
    // white neighbours, on which the key is then centred. The nudges are in pixels and do not grow
    // with w.
    static constexpr float whiteSteps[] = { 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6 };
    static constexpr float nudges[] = { 0, -1, 0, 1, 0, 0, -2, 0, 0, 0, 2, 0 };
    const auto inOctave = note % 12;
    auto x = (float) (note / 12) * 7.0f * w + whiteSteps[inOctave] * w + nudges[inOctave];
    auto width = w;

    if (juce::MidiMessage::isMidiNoteBlack (note))
    {
        // The left image sets the width of every black key, so the centre and right images are
        // stretched to it if theirs differs.
        const auto half = blackKeyScale * (blackKeysHighResolution ? 0.25f : 0.5f) * (float) blackKeyLeftImage.getWidth();
        x -= half;
        width = 2.0f * half;
    }

    return { x, juce::jmax (x + width, x) };
}

const juce::Image& OrvaneKeyboardComponent::findWhiteKeyImage (int note) const
{
    const auto range = getRangeStart() <= getRangeEnd() ? juce::Range<int> (getRangeStart(), getRangeEnd())
                                                        : juce::Range<int>();

    // The keys at both ends of the range may have images of their own; without them they fall
    // through to the image for their letter.
    if (note == range.getStart() && firstKeyImage.isValid())
        return firstKeyImage;

    if (note == range.getEnd() && lastKeyImage.isValid())
        return lastKeyImage;

    // "C" has index 2 and takes the third image. A letter not in the list gives -1, which the
    // limit turns into 0, so the array index stays in range.
    const auto index = noteLetters.indexOf (sharpName (note).substring (0, 1));
    return whiteKeyImages[(size_t) juce::jlimit (0, 6, index)];
}

void OrvaneKeyboardComponent::drawWhiteNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool pressed,
                                             bool, juce::Colour, juce::Colour)
{
    const auto isDown = pressed || isChosen (note);
    const auto dest = area.toType<int>();
    const auto& image = findWhiteKeyImage (note);

    if (image.isValid())
    {
        drawKeyFrame (g, image, dest, isDown);
    }
    else
    {
        // No skin image: a plain key, so the keyboard stays usable.
        g.setColour (isDown ? pyx::palette::accent : pyx::palette::text);
        g.fillRect (dest.reduced (1, 0).withTrimmedBottom (1));
    }

    // The marker comes after the overlay, which would otherwise tint it.
    drawIfChosen (note, g, dest);
    drawMarkerIfHighlighted (note, g, dest, isDown);
}

void OrvaneKeyboardComponent::drawBlackNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool pressed,
                                             bool, juce::Colour)
{
    const auto isDown = pressed || isChosen (note);
    const auto letter = sharpName (note).substring (0, 1);
    // C# and F# take the left image, D# and A# the right one, G# the centre.
    const auto& image = (letter == "C" || letter == "F") ? blackKeyLeftImage
                      : (letter == "D" || letter == "A") ? blackKeyRightImage
                                                         : blackKeyCenterImage;

    // A black key without an image is left out entirely, overlay and marker included.
    if (! image.isValid())
        return;

    const auto fh = image.getHeight() / 2;
    // The height follows the image, not the area passed in: a 120-pixel strip has 60-pixel frames,
    // drawn 30 high at scale 1 in high resolution.
    const auto height = juce::roundToInt (fh * blackKeyScale * (blackKeysHighResolution ? 0.5f : 1.0f));
    const auto dest = juce::Rectangle<int> ((int) area.getX(), (int) area.getY(), (int) area.getWidth(), height);
    drawKeyFrame (g, image, dest, isDown);
    drawIfChosen (note, g, dest);
    drawMarkerIfHighlighted (note, g, dest, isDown);
}

void OrvaneKeyboardComponent::drawIfChosen (int note, juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (! isChosen (note))
        return;

    // Partly transparent, so the pressed frame shows through.
    g.setColour (pyx::palette::accent.withAlpha (0.6f));
    g.fillRect (area.reduced (1, 0).withTrimmedBottom (1));
}

void OrvaneKeyboardComponent::drawMarkerIfHighlighted (int note, juce::Graphics& g, juce::Rectangle<int> area, bool isDown)
{
    if (! highlightedKeys.contains (note))
        return;

    g.setColour (isDown ? markerColourDown : markerColourUp);
    drawKeyMarker (g, area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

void OrvaneKeyboardComponent::drawKeyMarker (juce::Graphics& g, int x, int y, int width, int height)
{
    // A 6-pixel dot, centred across the key, its top 15 pixels above the key's lower edge: on a
    // key 20 by 100 at the origin it covers 7 to 13 across and 85 to 91 down.
    g.fillEllipse ((float) x + (float) width * 0.5f - 3.0f, (float) (y + height - 15), 6.0f, 6.0f);
}
