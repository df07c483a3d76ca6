// Lays out every control of the kit in each of its states, drawn with the
// Default skin's images, and writes the page as PNG images at UI scale 1 and
// 1.5 (the latter with the "@2" images), so the kit can be looked at.
//
//   pyx_control_gallery <Default skin folder> <output folder>

#include "tools/DefaultSkinImages.h"
#include "tools/PngFile.h"
#include "ui/controls/Palette.h"
#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/meters/PopupBubbleComponent.h"
#include "ui/controls/numbers/NumberSliderLookAndFeel.h"
#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/StripImageToggle.h"

#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"

#include <iostream>

namespace
{
// Unscaled pixels; writeGallery applies the UI scale when painting. The page is 2 * 12 + 96 + 6 *
// 84 = 624 wide.
constexpr int cellWidth = 84, rowHeight = 78, titleWidth = 96, headerHeight = 30, margin = 12;
// The index is the state number the make functions switch on, so reordering the names means
// changing their comparisons, and numStates must equal the count since paint indexes by it.
const char* const stateNames[] = { "default", "hovered", "pressed", "on / max", "disabled", "dragged" };
constexpr int numStates = 6;

// The skin images at one resolution, loaded from the skin folder.
struct SkinImages
{
    SkinImages (const juce::File& folder, bool hiRes) : highResolution (hiRes), directory (folder) {}

    juce::Image operator() (const char* name) const
    {
        // Reads the file afresh on each call. A file that cannot be decoded gives a null image,
        // not an error.
        return juce::ImageFileFormat::loadFrom (directory.getChildFile (pyx::skin::fileName (name, highResolution ? 2 : 1)));
    }

    const bool highResolution;
    const juce::File directory;
};

// One row of the page: a title and a control per state.
class Gallery : public juce::Component
{
public:
    // Both references are kept, so the images and the look-and-feel must outlive the page. The
    // rows stack in call order, each starting where nextRowY was left by the one before.
    Gallery (const SkinImages& skinImages, PyxLookAndFeel& lf) : images (skinImages), lookAndFeel (lf)
    {
        setLookAndFeel (&lookAndFeel);
        addRow ("Knob", [this] (int state) { return makeKnob (pyx::skin::knob, pyx::skin::knobSize, state); });
        addRow ("Small knob", [this] (int state) { return makeKnob (pyx::skin::smallKnob, pyx::skin::smallKnobSize, state); });
        addRow ("Fader", [this] (int state) { return makeFader (state); });
        addRow ("Wheel", [this] (int state) { return makeWheel (state); });
        addRow ("Toggle", [this] (int state) { return makeButton (pyx::skin::toggle, pyx::skin::buttonWidth, pyx::skin::buttonHeight, state); });
        addRow ("Push button", [this] (int state) { return makeButton (pyx::skin::pushButton, pyx::skin::buttonWidth, pyx::skin::buttonHeight, state); });
        addRow ("Tab", [this] (int state) { return makeButton (pyx::skin::tab, pyx::skin::tabWidth, pyx::skin::tabHeight, state); });
        addRow ("Arrows", [this] (int state) { return makeArrows (state); });
        addRow ("Combo box", [this] (int state) { return makeCombo (state); });
        addRow ("Number box", [this] (int state) { return makeNumberBox (state); });
        addRow ("Label", [this] (int state) { return makeLabel (state); });
        addRow ("Text tab", [this] (int state) { return makeTextTab (state); });
        addRow ("Bar slider", [this] (int state) { return makeBar (state); });
        addRow ("Meters", [this] (int state) { return makeMeters (state); });
        addKeyboard();

        // The height is known only now, after the rows and the keyboard have moved nextRowY down.
        setSize (margin * 2 + titleWidth + numStates * cellWidth, nextRowY + margin);
        // Comes last because the bubbles point at final slider positions, are fitted into the
        // sized page, and must lie in front of the controls.
        placeBubbles();
    }

    ~Gallery() override
    {
        // The number boxes use a look-and-feel of their own, so clearing the page's alone would
        // leave them attached to it.
        for (auto* child : getChildren())
            child->setLookAndFeel (nullptr);

        setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (pyx::palette::panel);
        g.setFont (lookAndFeel.displayFont.withHeight (14.0f));

        for (int s = 0; s < numStates; ++s)
        {
            g.setColour (pyx::palette::textDim);
            // The names fill y 12 to 34, above the first row at 42.
            g.drawText (stateNames[s], columnX (s), margin, cellWidth, headerHeight - 8, juce::Justification::centred);
        }

        for (const auto& [title, y] : titles)
        {
            g.setColour (pyx::palette::panelEdge);
            // The rule sits in the gap over its row: the first row starts at 42, so its line is at
            // 38.
            g.drawHorizontalLine (y - 4, (float) margin, (float) (getWidth() - margin));
            g.setColour (pyx::palette::text);
            g.drawText (title, margin, y, titleWidth, rowHeight - 8, juce::Justification::centredLeft);
        }
    }

private:
    // Left edge of a state's column, for example 12 + 96 + 2 * 84 = 276 for "pressed".
    int columnX (int state) const { return margin + titleWidth + state * cellWidth; }

    // Calls make at once for each state. A null result leaves that cell empty while the later ones
    // keep their columns.
    void addRow (const juce::String& title, std::function<std::unique_ptr<juce::Component> (int)> make)
    {
        titles.push_back ({ title, nextRowY });

        for (int s = 0; s < numStates; ++s)
        {
            if (auto control = make (s))
            {
                // Centres the control in its cell, so make must have set its size. A 64 x 8 bar
                // lands 10 right of the column's edge and 35 below the row's top.
                control->setTopLeftPosition (columnX (s) + (cellWidth - control->getWidth()) / 2,
                                             nextRowY + (rowHeight - control->getHeight()) / 2);
                // The page refers to the control without owning it; the controls vector does. The
                // move below empties the local pointer, hence controls.back() afterwards.
                addAndMakeVisible (*control);
                controls.push_back (std::move (control));

                // A button shows hover and press only once it is on the page.
                if (auto* button = dynamic_cast<juce::Button*> (controls.back().get()))
                    button->setState (s == 1 ? juce::Button::buttonOver : s == 2 ? juce::Button::buttonDown
                                                                                  : juce::Button::buttonNormal);
                // The arrows sit inside a container that is not itself the button to press, so the
                // pressed look is set on the right arrow alone.
                if (auto* arrows = dynamic_cast<NavigationArrowsComp*> (controls.back().get()); arrows != nullptr && s == 2)
                    arrows->getRightArrow().setState (juce::Button::buttonDown);
            }
        }

        // Advances by the full row height whatever the controls' heights, so a taller control
        // would run into the next row.
        nextRowY += rowHeight;
    }

    // Adds the value bubble that a drag shows beside a slider.
    void addDragBubble (juce::Slider& slider)
    {
        auto bubble = std::make_unique<PopupBubbleComponent> (this);
        bubble->font = juce::Font (13.0f);
        // The text is taken once, here, so the slider must already have its value.
        bubble->text = slider.getTextFromValue (slider.getValue());
        bubble->setVisible (true);
        // The raw pointer stays good when the slider's unique_ptr moves into controls, as the
        // slider itself does not move. It has no page position yet, so placing waits for
        // placeBubbles.
        bubbles.push_back ({ &slider, std::move (bubble) });
    }

    void placeBubbles()
    {
        for (auto& [slider, bubble] : bubbles)
        {
            addAndMakeVisible (*bubble);
            bubble->setAllowedPlacement (juce::BubbleComponent::above);
            // Leaves a gap of 2 to the slider and draws an arrow 6 long.
            bubble->setPosition (slider->getBounds(), 2, 6);
        }
    }

    // Pressed and dragged show 6.5, on / max the top of the range at 10, the others 3. Nothing
    // marks a slider as hovered, so that cell matches the default one.
    std::unique_ptr<juce::Component> makeKnob (const char* name, int size, int state)
    {
        auto slider = std::make_unique<ParamSlider> (&level, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);
        slider->stripImage = images (name);
        // Must agree with the density of the strip loaded just above; images supplies both.
        slider->highResolution = images.highResolution;
        slider->hasDisabledFrames = true;
        slider->setSize (size, size);
        // The knobs and number boxes share one level parameter. Without a notification, setting
        // one slider does not run its change callbacks.
        slider->setValue (state == 3 ? 10.0 : state == 2 || state == 5 ? 6.5 : 3.0, juce::dontSendNotification);
        slider->setEnabled (state != 4);

        if (state == 5)
            addDragBubble (*slider);

        return slider;
    }

    std::unique_ptr<juce::Component> makeFader (int state)
    {
        auto slider = std::make_unique<StripImageSlider> (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
        slider->stripImage = images (pyx::skin::faderThumb);
        slider->highResolution = images.highResolution;
        slider->setColour (juce::Slider::backgroundColourId, pyx::palette::recess);
        slider->setSize (pyx::skin::faderThumbWidth, 64);
        // This slider has no parameter behind it to supply a range.
        slider->setRange (0.0, 1.0);
        slider->setValue (state == 3 ? 1.0 : state == 2 || state == 5 ? 0.7 : 0.35, juce::dontSendNotification);
        slider->setEnabled (state != 4);
        return slider;
    }

    std::unique_ptr<juce::Component> makeWheel (int state)
    {
        auto slider = std::make_unique<StripImageSlider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        slider->setName ("modWheel");
        slider->stripImage = images (pyx::skin::wheel);
        slider->highResolution = images.highResolution;
        slider->setSize (pyx::skin::wheelWidth, pyx::skin::wheelFrameHeight);
        slider->setRange (0.0, 1.0);
        slider->setValue (state == 3 ? 1.0 : state == 2 || state == 5 ? 0.75 : 0.25, juce::dontSendNotification);
        slider->setEnabled (state != 4);
        return slider;
    }

    std::unique_ptr<juce::Component> makeButton (const char* name, int width, int height, int state)
    {
        // A button has no dragged state, so the last cell stays empty.
        if (state == 5)
            return {};

        auto button = std::make_unique<StripImageToggle> (name, juce::Image(), true, false);
        // Replaces the empty image from the constructor and sets its density with it. Hover and
        // press come later, in addRow.
        button->setStripImage (images (name), images.highResolution);
        button->setSize (width, height);
        button->setToggleState (state == 3, juce::dontSendNotification);
        button->setEnabled (state != 4);
        return button;
    }

    std::unique_ptr<juce::Component> makeArrows (int state)
    {
        // Only default, pressed and disabled are shown; the pair has no on state.
        if (state != 0 && state != 2 && state != 4)
            return {};

        auto arrows = std::make_unique<NavigationArrowsComp> (nullptr);
        arrows->getLeftArrow().setStripImage (images (pyx::skin::leftArrow), images.highResolution);
        arrows->getRightArrow().setStripImage (images (pyx::skin::rightArrow), images.highResolution);
        arrows->setSize (60, pyx::skin::arrowSize);

        // Disabling the container is enough, since a JUCE component counts as disabled when its
        // parent is.
        arrows->setEnabled (state != 4);
        return arrows;
    }

    std::unique_ptr<juce::Component> makeCombo (int state)
    {
        if (state == 1 || state == 5)
            return {};

        auto* combo = new juce::ComboBox ("type");
        // The ids run from 1 to 4, because JUCE keeps 0 for "nothing selected". The four items
        // match the choice parameter's range of 0 to 3.
        for (auto* item : { "Sine", "Saw", "Square", "Noise" })
            combo->addItem (item, combo->getNumItems() + 1);

        combo->setJustificationType (juce::Justification::centred);
        combo->setColour (juce::ComboBox::backgroundColourId, pyx::palette::recess);
        auto box = std::make_unique<ParamComboBox> ("combo", combo, &choice, nullptr);
        box->setSize (72, 18);
        box->setEnabled (state != 4);
        // An index, not an id: 3 is "Noise" for on / max and 1 is "Saw" elsewhere.
        combo->setSelectedItemIndex (state == 3 ? 3 : 1, juce::dontSendNotification);
        return box;
    }

    std::unique_ptr<juce::Component> makeNumberBox (int state)
    {
        auto slider = std::make_unique<ParamSlider> (&level, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove, nullptr);
        // Takes precedence over the look-and-feel inherited from the page, until the destructor
        // clears it.
        slider->setLookAndFeel (&numberLookAndFeel);
        slider->setColour (juce::Slider::textBoxTextColourId, pyx::palette::text);
        slider->setColour (juce::Slider::textBoxHighlightColourId, pyx::palette::accent);
        slider->setTextBoxStyle (juce::Slider::TextBoxAbove, false, 76, 16);
        // The same size as the text box, which leaves no room for a dial.
        slider->setSize (76, 16);
        slider->setValue (state == 3 ? 10.0 : 4.2, juce::dontSendNotification);
        slider->setEnabled (state != 4);

        // The property holds a colour id, not a colour, so it selects the highlight colour set
        // above.
        if (state == 1 || state == 2 || state == 5)   // hovered or dragged shows the highlight colour
            slider->getProperties().set ("textColourId", (int) juce::Slider::textBoxHighlightColourId);

        return slider;
    }

    std::unique_ptr<juce::Component> makeLabel (int state)
    {
        if (state == 1 || state == 2 || state == 5)
            return {};

        // On / max shows capitals and a shorter number format instead of a real state, which a
        // label lacks.
        auto label = std::make_unique<juce::Label> ("label", state == 3 ? "CUTOFF 12.5k" : "Cutoff 440 Hz");
        label->setJustificationType (juce::Justification::centred);
        // The default border would take 10 of the 76 pixels across and 2 of the 14 down.
        label->setBorderSize ({});
        label->setSize (76, 14);
        label->setEnabled (state != 4);
        return label;
    }

    std::unique_ptr<juce::Component> makeTextTab (int state)
    {
        if (state == 5)
            return {};

        auto button = std::make_unique<juce::TextButton> ("FX 1");
        // Alternates the two styles so one row shows both: left for default, pressed and disabled,
        // right for hovered and on / max.
        button->getProperties().set ("style", state % 2 == 0 ? "tabLeft" : "tabRight");
        button->setClickingTogglesState (true);
        button->setToggleState (state == 3, juce::dontSendNotification);
        button->setSize (48, 16);
        button->setEnabled (state != 4);
        return button;
    }

    std::unique_ptr<juce::Component> makeBar (int state)
    {
        // A plain JUCE slider with no strip image, so the page's look-and-feel draws all of it.
        auto slider = std::make_unique<juce::Slider> (juce::Slider::LinearBar, juce::Slider::NoTextBox);
        slider->setSize (64, 8);
        slider->setRange (0.0, 1.0);
        slider->setValue (state == 3 ? 1.0 : 0.45, juce::dontSendNotification);
        slider->setEnabled (state != 4);
        return slider;
    }

    std::unique_ptr<juce::Component> makeMeters (int state)
    {
        if (state == 1 || state == 2 || state == 5)
            return {};

        // Full for on / max, empty for disabled, a quarter for default. This local hides the level
        // parameter.
        const auto level = state == 3 ? 1.0f : state == 4 ? 0.0f : 0.25f;
        auto pair = std::make_unique<juce::Component>();
        // One source per column, kept in a member array so that the pointers held by the meters
        // stay valid.
        auto& source = meterSources[(size_t) state];
        source.maximum.store (level);

        auto vertical = std::make_unique<PeakMeterComponent> (&source);
        vertical->setBounds (0, 0, 6, 56);
        vertical->setColour (PeakMeterComponent::meterColourId, pyx::palette::accent);
        // No message loop runs before the page is painted, so timers never fire; the meter is
        // updated by hand.
        vertical->timerCallback();

        // Stored again so the second meter's reading does not depend on what the first callback
        // left in the shared source.
        source.maximum.store (level);
        auto horizontal = std::make_unique<PeakMeterComponent> (&source);
        horizontal->setBounds (14, 24, pyx::skin::meterWidth, pyx::skin::meterHeight);
        horizontal->setColour (PeakMeterComponent::meterColourId, pyx::palette::accent);
        horizontal->timerCallback();

        pair->addAndMakeVisible (*vertical);
        pair->addAndMakeVisible (*horizontal);
        pair->setSize (14 + pyx::skin::meterWidth, 56);
        // The pair only refers to its meters, so they need an owner that lasts until the page is
        // painted.
        meters.push_back (std::move (vertical));
        meters.push_back (std::move (horizontal));
        return pair;
    }

    // Bypasses addRow, as one keyboard spans the columns and shows its key states side by side.
    void addKeyboard()
    {
        titles.push_back ({ "Keyboard", nextRowY });
        keyboard = std::make_unique<OrvaneKeyboardComponent> (keyboardState, juce::KeyboardComponentBase::horizontalKeyboard);
        keyboard->blackKeyLeftImage = images (pyx::skin::blackKeyLeft);
        keyboard->blackKeyCenterImage = images (pyx::skin::blackKeyCenter);
        keyboard->blackKeyRightImage = images (pyx::skin::blackKeyRight);
        // The keyboard's array sets the count, so the skin's list of white keys must have at least
        // as many names.
        for (size_t i = 0; i < keyboard->whiteKeyImages.size(); ++i)
            keyboard->whiteKeyImages[i] = images (pyx::skin::whiteKeys[i]);
        keyboard->firstKeyImage = images (pyx::skin::firstKey);
        keyboard->lastKeyImage = images (pyx::skin::lastKey);
        keyboard->blackKeysHighResolution = keyboard->whiteKeysHighResolution = images.highResolution;
        // Three octaves from a C to a B: 36 notes with 7 white keys each octave, which gives the
        // 21 key widths in the bounds below.
        keyboard->setAvailableRange (48, 83);
        keyboard->setKeyWidth ((float) pyx::skin::whiteKeyWidth);
        // Black key length as a fraction of the white; the casts avoid an integer division that
        // would give 0.
        keyboard->setBlackNoteLengthProportion ((float) pyx::skin::blackKeyHeight / (float) pyx::skin::whiteKeyHeight);
        keyboard->setBounds (columnX (0), nextRowY, 21 * pyx::skin::whiteKeyWidth, pyx::skin::whiteKeyHeight);
        keyboard->setHighlightedKeys ({ 60, 64, 67 });

        // Notes 60, 64 and 67 are both held and highlighted; 70, a black key, is held only.
        for (auto note : { 60, 64, 67, 70 })
            keyboardState.noteOn (1, note, 1.0f);

        addAndMakeVisible (*keyboard);
        nextRowY += pyx::skin::whiteKeyHeight + 16;
    }

    const SkinImages& images;
    PyxLookAndFeel& lookAndFeel;
    NumberSliderLookAndFeel numberLookAndFeel;
    FloatParameter level { "level", "Level", "dB", 0.0f, 10.0f, 3.0f };
    IntParameter choice { "shape", "Shape", 0, 3, 1, 1, {} };
    std::array<LevelMeterSource, numStates> meterSources;
    // Declared before the keyboard that refers to it, so it is destroyed after it.
    juce::MidiKeyboardState keyboardState;

    std::vector<std::pair<juce::String, int>> titles;
    // Owns the row controls. Members declared after it, such as the bubbles pointing at sliders,
    // are destroyed first.
    std::vector<std::unique_ptr<juce::Component>> controls;
    std::vector<std::unique_ptr<PeakMeterComponent>> meters;
    std::vector<std::pair<juce::Slider*, std::unique_ptr<PopupBubbleComponent>>> bubbles;
    std::unique_ptr<OrvaneKeyboardComponent> keyboard;
    // Top of the next row, starting at 12 + 30 = 42, below the column names.
    int nextRowY = margin + headerHeight;
};

bool writeGallery (const juce::File& skinFolder, const juce::File& file, float uiScale)
{
    // Declared before the gallery, like the look-and-feel, so both outlive it.
    const SkinImages images (skinFolder, uiScale > 1.0f);
    PyxLookAndFeel lookAndFeel;
    // The page is drawn through a scaling transform, so the look-and-feel keeps
    // its scale-1 geometry and fonts and only takes the "@2" images.
    lookAndFeel.highResolution = images.highResolution;
    lookAndFeel.popupMenuFont = lookAndFeel.displayFont.withHeight (13.0f);
    lookAndFeel.comboBoxFont = lookAndFeel.displayFont.withHeight (12.0f);
    lookAndFeel.setColour (PeakMeterComponent::meterColourId, pyx::palette::accent);

    Gallery gallery (images, lookAndFeel);

    // Sized for the scaled page: the 624 wide layout becomes 936 at 1.5.
    juce::Image page (juce::Image::ARGB, juce::roundToInt ((float) gallery.getWidth() * uiScale),
                      juce::roundToInt ((float) gallery.getHeight() * uiScale), true);
    {
        // The inner block ends the Graphics, and with it any pending drawing, before the image is
        // written out.
        juce::Graphics g (page);
        g.addTransform (juce::AffineTransform::scale (uiScale));
        // Paints the page and its children straight into the image, so no window is needed.
        gallery.paintEntireComponent (g, true);
    }

    return writePngFile (page, file);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: pyx_control_gallery <Default skin folder> <output folder>\n";
        return 2;
    }

    // JUCE's GUI side must be running before any component or font is made, and stay up until the
    // last is gone.
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // Resolves a relative argument against the working directory; an absolute path is taken as it
    // is.
    const auto skin = cwd.getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto output = cwd.getChildFile (juce::String::fromUTF8 (argv[2]));

    // Stops at the first failure, so the scale 1 page may already be on disk when 1 is returned.
    // An existing output folder counts as success.
    if (! output.createDirectory()
        || ! writeGallery (skin, output.getChildFile ("controls-gallery.png"), 1.0f)
        || ! writeGallery (skin, output.getChildFile ("controls-gallery@1.5.png"), 1.5f))
    {
        std::cerr << "pyx_control_gallery: could not write the gallery into " << output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "Control gallery: " << output.getFullPathName() << "\n";
    return 0;
}
