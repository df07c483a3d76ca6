/*
 * Paints the editor's labels, buttons, combo boxes, menus, scroll bars, alerts and peak meters,
 * and chooses the fonts they use. Text is measured and drawn with the font returned by the same
 * font method, so a change to a font choice reaches layout and painting together. The choice
 * depends on component names, properties and roles, while the public fonts, uiScale and
 * hdSkinTextOffset are read at the moment of the call. A new value therefore shows at the next
 * paint or layout, without any notification from here. Colours start from a table set at
 * construction and can be replaced later through setColour.
 */
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

#include "ui/controls/Palette.h"
#include "ui/controls/fonts/SharedFonts.h"
#include "ui/controls/lookandfeel/LookRole.h"

#include <cmath>
#include <utility>

namespace
{
// Clamps the height before a font is made from it, so a stored height of 20000 gives a font of
// 10000 and a tiny one gives 0.1.
juce::Font plainFontOfHeight (float height)
{
    return juce::Font (juce::jlimit (0.1f, 10000.0f, height));
}
} // namespace

// The initialisers depend on the order of declaration in the class: sharedFonts comes first, then
// the two faces copied from it, then the fonts copied from displayFont. Moving sharedFonts or
// displayFont below their users would read them before they are set.
PyxLookAndFeel::PyxLookAndFeel()
    : sharedFonts (acquireSharedFonts()),
      displayFont (sharedFonts->displayFont),
      pixelFont (sharedFonts->pixelFont),
      oscSamplerTitleFont (displayFont),
      msEditorTableHeaderFont (displayFont),
      msEditorFont (displayFont)
{
    setDefaultColours();
    // Only a starting size. The fonts not set in this constructor, such as popupMenuFont and
    // chordNameFont, stay default-constructed until they are assigned.
    labelFont = pixelFont.withHeight (8.0f);
    comboBoxFont = pixelFont.withHeight (8.0f);
}

PyxLookAndFeel::~PyxLookAndFeel()
{
    // Matches the one acquire in the constructor; the class cannot be copied, so the two stay
    // paired. The font members are destroyed after this body and keep their own references, but
    // the sharedFonts pointer must not be used past this call.
    releaseSharedFonts();
}

void PyxLookAndFeel::setDefaultColours()
{
    // Values are alpha, red, green, blue, so 0x00ffffff draws nothing and 0x4cffffff is white at
    // 76/255, about 30 percent. Some ids looked up below, such as msEditorLabelsColourId,
    // msEditorSlidersColourId and modSlidersTextColourId, have no entry here and depend on a
    // setColour made elsewhere.
    static constexpr std::pair<int, juce::uint32> defaultColours[] = {
        { juce::Label::textColourId, 0xffdddddd },
        { juce::TextButton::textColourOffId, 0xff969696 },
        { juce::TextButton::textColourOnId, 0xffd3d3d3 },
        { juce::TextButton::buttonColourId, 0x00000000 },
        { juce::TextButton::buttonOnColourId, 0x00000000 },
        { juce::ToggleButton::textColourId, 0xffd3d3d3 },
        { juce::TabbedButtonBar::tabOutlineColourId, 0xffd3d3d3 },
        { juce::TabbedButtonBar::tabTextColourId, 0x00ffffff },
        { juce::TabbedButtonBar::frontOutlineColourId, 0xffd3d3d3 },
        { juce::TabbedButtonBar::frontTextColourId, 0x00ffffff },
        { juce::ComboBox::textColourId, 0xffffffff },
        { juce::ComboBox::backgroundColourId, 0x00000000 },
        { juce::ComboBox::buttonColourId, 0x00ffffff },
        { juce::ComboBox::outlineColourId, 0x00ffffff },
        { juce::ComboBox::focusedOutlineColourId, 0x00ffffff },
        { juce::ComboBox::arrowColourId, 0x00ffffff },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Slider::backgroundColourId, 0x00ffffff },
        { juce::Slider::rotarySliderOutlineColourId, 0xfffaffff },
        { juce::Slider::rotarySliderFillColourId, 0xfffaffff },
        { juce::Slider::thumbColourId, 0xffffffff },
        { juce::Slider::trackColourId, 0xffffffff },
        { juce::Slider::textBoxTextColourId, 0xffffffff },
        { juce::AlertWindow::backgroundColourId, 0xff000000 },
        { juce::AlertWindow::outlineColourId, 0xfffaffff },
        { juce::AlertWindow::textColourId, 0xffffffff },
        { juce::BubbleComponent::backgroundColourId, 0xaa000000 },
        { juce::BubbleComponent::outlineColourId, 0x80000000 },
        { juce::TooltipWindow::textColourId, 0xffd3d3d3 },
        { PeakMeterComponent::backgroundColourId, 0x00000000 },
        { PeakMeterComponent::meterColourId, 0xfff5f5f5 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff407382 },
        { juce::PopupMenu::highlightedTextColourId, 0xffdde2e8 },
        { juce::ScrollBar::backgroundColourId, 0x4cffffff },
        { juce::ScrollBar::thumbColourId, 0xffffffff },
        { juce::ListBox::backgroundColourId, 0x00ffffff },
        { juce::DirectoryContentsDisplayComponent::textColourId, 0xffffffff },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xe6ffffff },
        { juce::TextEditor::textColourId, 0xffd3d3d3 },
        { juce::CaretComponent::caretColourId, 0xffd3d3d3 },
        { juce::TextEditor::backgroundColourId, 0x00000000 },
        { juce::TextEditor::highlightColourId, 0xff407382 },
        { juce::TextEditor::highlightedTextColourId, 0xffd3d3d3 },
        { juce::TextEditor::outlineColourId, 0x00000000 },
        { juce::TextEditor::focusedOutlineColourId, 0x00000000 },
        { lfoWaveformColourId, 0xfff5f5f5 },
        { wavetableWaveformColourId, 0xfff5f5f5 },
        { samplerWaveformColourId, 0xfff5f5f5 },
        { samplerMarkersColourId, 0xff68c6e5 },
        { samplerPlayheadColourId, 0xffe0944a },
        { genvColourId, 0xff4fb3c8 },
        { genvSelectedColourId, 0xffe0944a },
        { selectedRowColourId, 0xffc4c4c4 },
        { selectedRowTextColourId, 0xff202c39 },
        { rowTextColourId, 0xffdedede },
        { presetButtonTextOnColourId, 0xffffffff },
        { presetButtonTextOffColourId, 0xffd3d3d3 },
        { portamentoTextColourId, 0xffffffff },
    };

    for (const auto& [id, argb] : defaultColours)
        setColour (id, juce::Colour (argb));

    // Menus are raised panels of the editor's palette.
    setColour (juce::PopupMenu::backgroundColourId, pyx::palette::panelRaised);
    setColour (juce::PopupMenu::textColourId, pyx::palette::text);
    setColour (juce::PopupMenu::headerTextColourId, pyx::palette::textDim);
}

//==============================================================================
void PyxLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const auto width = label.getWidth();
    const auto height = label.getHeight();

    // While a label is edited its text editor child shows the text, so drawing it here too would
    // put two copies on top of each other.
    if (label.isBeingEdited())
    {
        if (label.isEnabled())
            g.setColour (label.findColour (juce::Label::outlineColourId));

        g.drawRect (0, 0, width, height, 1);
        return;
    }

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = getLabelFont (label);
    const auto inMultisampler = pyx::looks::isWithin (label, pyx::looks::Role::multisamplerPage);
    // The page's role wins over the label's own property. That property holds a colour id, not a
    // colour, so the actual colour is still resolved by the lookup below.
    const auto colourId = inMultisampler ? (int) msEditorLabelsColourId
                                         : (int) label.getProperties().getWithDefault ("textColourId",
                                                                                      (int) juce::Label::textColourId);
    // Passing true lets a colour set on a parent component apply before this look-and-feel's own
    // value is used.
    auto colour = label.findColour (colourId, true).withMultipliedAlpha (alpha);

    // The label inside a slider of this name takes its colour straight from the look-and-feel,
    // replacing whatever was resolved above, fade included.
    if (auto* parent = label.getParentComponent(); parent != nullptr && parent->getName() == "slotDepthSlider")
        colour = findColour (modSlidersTextColourId);

    g.setColour (colour);
    g.setFont (font);

    const auto border = label.getBorderSize();
    const auto availW = width - border.getLeftAndRight();
    const auto availH = height - border.getTopAndBottom();
    // As many whole lines as fit: 30 units of height with a font 11 high give 2. The lower bound
    // of 1 keeps text in a label shorter than its font.
    const auto maxLines = juce::jmax (1, (int) ((float) availH / font.getHeight()));
    const auto justification = label.getJustificationType();
    const auto text = label.getText();

    // Centred text is placed by hand and then drawn left-justified, so it starts on a whole unit.
    // With no border, a width of 100 and text 61 wide give an offset of 39 / 2 = 19. Text wider
    // than the room gets offset 0 and is left to drawFittedText to fit.
    if (justification.getOnlyHorizontalFlags() == juce::Justification::horizontallyCentred)
    {
        const auto textW = (int) std::ceil (font.getStringWidthFloat (text));
        const auto offset = juce::jmax (0, (availW - textW) / 2);
        const auto isMacroName = label.getName().containsIgnoreCase ("macroNameLabel");
        // A macro name keeps the full width and is centred by drawFittedText instead, so each of
        // its wrapped lines is centred and the block starts at the top.
        const auto x = isMacroName ? border.getLeft() : offset;
        // Only a label inside a combo box is moved down by the skin's offset, and by the whole of
        // it.
        const auto y = border.getTop()
                     + (label.findParentComponentOfClass<juce::ComboBox>() != nullptr ? hdSkinTextOffset : 0);
        g.drawFittedText (text, x, y, availW, availH,
                          isMacroName ? juce::Justification::centredTop : juce::Justification::centredLeft,
                          maxLines, label.getMinimumHorizontalScale());
    }
    else
    {
        g.drawFittedText (text, border.getLeft(), border.getTop(), availW, availH, justification, maxLines,
                          label.getMinimumHorizontalScale());
    }

    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (0, 0, width, height, 1);
}

// The first match wins, so the order of the tests is part of the result: a fontHeight property
// beats everything, and a label in a combo box takes the box's font whatever its own name or role
// is.
juce::Font PyxLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto name = label.getName();

    // A missing property reads as 0 and falls through to the next tests. The height is used as it
    // stands, without uiScale, so it has to be given at the size to be drawn.
    if (const auto height = (float) label.getProperties().getWithDefault ("fontHeight", 0); height > 0.0f)
        return plainFontOfHeight (height);

    if (auto* combo = label.findParentComponentOfClass<juce::ComboBox>())
    {
        const auto font = getComboBoxFont (*combo);
        // This runs during painting. Label::setFont repaints only if the font differs, so storing
        // the same font again does not start an endless round of repaints.
        label.setFont (font);
        return font;
    }

    if (pyx::looks::isWithin (label, pyx::looks::Role::columnBrowser))
        return oscSamplerTitleFont;

    if (pyx::looks::hasRole (label, pyx::looks::Role::zoneCell))
        return msEditorFont;

    // The name tests are not alike: this one matches anywhere and in any case, ListLabel matches
    // anywhere but with exact case, decayLabel must be the whole name, and FxSendKnobLabel must be
    // its beginning. Renaming a label can silently change its font.
    if (name.containsIgnoreCase ("chordNameLabel"))
        return fitChordName (label);

    if (name.contains ("ListLabel"))
        return oscSamplerTitleFont;

    if (name == "decayLabel")
        return labelFont.withHeight (16.0f * uiScale);

    // Without the property the value reads as false, which selects the skin's label font at 11
    // units times uiScale.
    if (pyx::looks::hasRole (label, pyx::looks::Role::aboutVersion))
        return (bool) label.getProperties()[imageIsHDProperty] ? juce::Font ("Helvetica", 6.0f * uiScale, juce::Font::plain)
                                     : labelFont.withHeight (11.0f * uiScale);

    if (name.startsWith ("FxSendKnobLabel"))
        return sendsFxsTextFont;

    // The skin's face; a label's own letter spacing (a page title's) stays.
    return labelFont.withExtraKerningFactor (label.getFont().getExtraKerningFactor());
}

// A chord name wider than its label, kept clear of the label's edges by a
// margin, is drawn smaller, down to the smallest size; the label's drawing cuts
// a name longer still.
juce::Font PyxLookAndFeel::fitChordName (const juce::Label& label) const
{
    const auto margin = 3.0f * uiScale;
    // The margin comes off both sides after the border. At a uiScale of 1, an inner width of 80
    // leaves 80 - 6 = 74.
    const auto room = (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth() - 2.0f * margin;
    const auto width = chordNameFont.getStringWidthFloat (label.getText());

    // A label with no room keeps the full size. An empty name has width 0 and also leaves by this
    // return, so the division below has a divisor above zero.
    if (width <= room || room <= 0.0f)
        return chordNameFont;

    // Text width grows in step with height, so scaling the height by room / width makes the name
    // fit. With a room of 74 and a font 20 high, a name 100 wide is drawn at 14.8; one 200 wide
    // would need 7.4 and stops at the minimum of 9.
    return chordNameFont.withHeight (juce::jmax (chordNameMinimumHeight * uiScale, chordNameFont.getHeight() * room / width));
}

//==============================================================================
void PyxLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button&, const juce::Colour& backgroundColour,
                                           bool, bool)
{
    // Hover and press are ignored here. With the default button colours, whose alpha is 0, the
    // picture behind the button stays visible.
    g.fillAll (backgroundColour);
}

namespace
{
// Tab rows hold long names side by side ("1 CHORUS" in an insert tab): their
// labels are set smaller, in capitals like every other tab, and closer to the
// tab's edges.
constexpr float tabRowTextScale = 9.0f / 11.0f, tabRowPadding = 3.0f, buttonPadding = 3.0f;

bool isInTabRow (juce::TextButton& button)
{
    // The property covers plain buttons laid out as tabs, the parent search those placed inside a
    // real tab button. A button without the property yields an empty string and fails the first
    // test.
    return button.getProperties()["style"].toString().startsWith ("tab")
           || button.findParentComponentOfClass<juce::TabBarButton>() != nullptr;
}
} // namespace

juce::Font PyxLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    // The height passed in is ignored; size comes from the chosen font alone. In a tab row a font
    // 11 high becomes 9.
    const auto& font = button.getName() == "presetComboBox" ? presetButtonFont : comboBoxFont;
    return isInTabRow (button) ? font.withHeight (font.getHeight() * tabRowTextScale) : font;
}

void PyxLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isMouseOver, bool)
{
    const auto on = button.getToggleState();
    const auto style = button.getProperties()["style"].toString();
    const auto width = button.getWidth();
    const auto height = button.getHeight();

    // Only buttons with a style property get an outline, whatever its value; tabLeft rounds the
    // bottom left corner and tabRight the bottom right one.
    if (style.isNotEmpty())
    {
        juce::Path outline;
        // The half-unit inset puts the middle of the one-unit stroke inside the edge row, so the
        // line fills that row instead of blurring over two.
        outline.addRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, 4.0f, 4.0f,
                                     false, false, style == "tabLeft", style == "tabRight");
        const auto strength = on && button.isEnabled() ? 1.0f : 0.5f;
        g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId, true).withMultipliedAlpha (strength));
        g.strokePath (outline, juce::PathStrokeType (1.0f));

        if (on)
        {
            // Covers the outline's top row between the two side lines, which leaves an active tab
            // open at the top. It has to follow the stroke, or the line would be drawn over it.
            g.setColour (juce::Colour (0xff26384c));
            g.fillRect (1, 0, width - 2, 1);
        }
    }

    const auto inTabRow = isInTabRow (button);
    const auto font = getTextButtonFont (button, height);
    g.setFont (font);

    // Hovering shows the same text colour as being on. The two properties hold colour ids that
    // replace the standard ones for a single button.
    const auto lit = on || isMouseOver;
    const auto colourId = (int) button.getProperties().getWithDefault (
        lit ? "textOnColourID" : "textOffColourID",
        (int) (lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setColour (button.findColour (colourId));

    const auto text = inTabRow ? button.getButtonText().toUpperCase() : button.getButtonText();
    const auto textW = (int) std::ceil (font.getStringWidthFloat (text));

    // Centred, never closer than the padding to the edges: a text too long
    // for that is narrowed, then cut with an ellipsis.
    const auto padding = juce::jmin (juce::roundToInt ((inTabRow ? tabRowPadding : buttonPadding) * uiScale), width / 4);
    // At a uiScale of 1, a button 80 wide with text 50 wide gives x = 15. Text 90 wide gives x = 3
    // and a room of 74, a scale of about 0.82: enough in a tab row, which allows 0.55, but below
    // the 0.85 of other buttons, where the text is cut. The cap of a quarter of the width on the
    // padding leaves a very narrow button some room.
    const auto x = juce::jmax (padding, (width - textW) / 2);
    // The offset enlarges the box in which the text is centred vertically, so the text moves down
    // by half of it, unlike in drawLabel.
    g.drawFittedText (text, x, 0, width - x - padding, height + hdSkinTextOffset, juce::Justification::centredLeft, 1,
                      inTabRow ? tabRowMinimumTextScale : buttonMinimumTextScale);
}

//==============================================================================
juce::Font PyxLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    const auto name = box.getName();

    // Used when the box's label is created, positioned and painted, so one change here reaches all
    // three. Names outside these tests get the common combo box font.
    if (name.contains ("selectableColumnComboBox") || name == "editLastColCombobox" || name.contains ("oscDirComboBox"))
        return oscSamplerTitleFont;

    return comboBoxFont;
}

juce::Label* PyxLookAndFeel::createComboBoxTextBox (juce::ComboBox& box)
{
    // The combo box takes ownership of the returned label and deletes it.
    auto* label = new juce::Label ({}, {});
    label->setBorderSize ({ 0, 0, 0, 0 });
    // Centred justification sends the label through the hand-placed branch of drawLabel; with the
    // zero border above, the centring is over the label's full width.
    label->setJustificationType (juce::Justification::centred);
    label->setFont (getComboBoxFont (box));
    // A minimum scale of 1 forbids narrowing, so an entry too long for the box is cut with an
    // ellipsis at its normal letter width.
    label->setMinimumHorizontalScale (1.0f);
    return label;
}

// The skin draws most menus' fields into its pictures, so their colours are
// clear; a menu without one (the matrix cells) sets them and shows a field
// with a small arrow at its right end.
void PyxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                   juce::ComboBox& box)
{
    const auto area = juce::Rectangle<int> (width, height).toFloat();
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (area.reduced (0.5f), 3.0f, 1.0f);

    const auto arrow = box.findColour (juce::ComboBox::arrowColourId);

    // A clear arrow colour means no arrow at all, and a disabled box hides its arrow too.
    if (arrow.isTransparent() || ! box.isEnabled())
        return;

    // The triangle is centred in a square as wide as the box is high, at the right end. For a
    // height of 20 the side is 6, x is width - 13 and y is (20 - 3.6) / 2 = 8.2.
    const auto side = (float) height * 0.3f;
    const auto x = (float) width - (float) height * 0.5f - side * 0.5f;
    const auto y = ((float) height - side * 0.6f) * 0.5f;
    juce::Path triangle;
    triangle.addTriangle (x, y, x + side, y, x + side * 0.5f, y + side * 0.6f);
    g.setColour (arrow);
    g.fillPath (triangle);
}

void PyxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Reserves the square that drawComboBox centres its arrow in, using the same transparency
    // test; the two must change together. Disabling the box does not alter the result, so the text
    // stays in place when the arrow disappears. The bound of 0 covers a box narrower than it is
    // high.
    const auto arrowWidth = box.findColour (juce::ComboBox::arrowColourId).isTransparent() ? 0 : box.getHeight();
    label.setBounds (0, 0, juce::jmax (0, box.getWidth() - arrowWidth), box.getHeight());
    // The font is set again at each layout, since comboBoxFont may have been replaced after the
    // label was created.
    label.setFont (getComboBoxFont (box));
}

//==============================================================================
juce::Font PyxLookAndFeel::getPopupMenuFont()
{
    return popupMenuFont;
}

void PyxLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                 const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont());
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The text sits at the bottom of the upper 80 percent of the area: in a header 20 high it ends
    // at 16, which leaves a gap of 4 above the first item.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                      (int) ((float) area.getHeight() * 0.8f), juce::Justification::bottomLeft, 1);
}

void PyxLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // A standard height below 1 counts as not given and yields 10; otherwise a separator takes
        // half an item, so 24 gives 12.
        idealHeight = standardMenuItemHeight < 1 ? 10 : standardMenuItemHeight / 2;
        return;
    }

    // The skin's menu font is scaled with the editor, so one proportion keeps
    // the menus in step with it at every scale and display density.
    const auto font = getPopupMenuFont();
    idealHeight = (int) (1.5f * font.getHeight());
    // With a font 14 high the item is 21 high; text 80.4 wide then needs 81 + 42 + 6 = 129 at a
    // uiScale of 1. The last term gives back what drawPopupMenuItem takes off at the sides, so the
    // text does not lose that width.
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + 2 * idealHeight + 2 * itemInset();
}

int PyxLookAndFeel::itemInset() const
{
    return juce::roundToInt (3.0f * uiScale);
}

void PyxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (pyx::palette::panelEdge);
    // The edge grows with the editor but is at least one unit thick, even when a small uiScale
    // rounds to 0.
    g.drawRect (0, 0, width, height, juce::jmax (1, juce::roundToInt (uiScale)));
}

void PyxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                        const juce::String& text, const juce::String& shortcutKeyText,
                                        const juce::Drawable* icon, const juce::Colour* textColour)
{
    // Items keep clear of the menu's edge: the highlight, the sub-menu arrow.
    if (! isSeparator)
    {
        // Separators have been ruled out, so false is passed on. Only the sides are reduced, and
        // adjoining items still touch vertically.
        OrvaneLookAndFeel::drawPopupMenuItem (g, area.reduced (itemInset(), 0), false, isActive,
                                              isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                                              textColour);
        return;
    }

    // A separator is the panels' edge line.
    const auto inset = juce::roundToInt (6.0f * uiScale);
    g.setColour (pyx::palette::panelEdge);
    // In an area 100 wide at a uiScale of 1 the line is 88 wide; an area too narrow for both
    // insets gives a width of 0 instead of a negative one.
    g.fillRect (area.getX() + inset, area.getCentreY(), juce::jmax (0, area.getWidth() - 2 * inset), 1);
}

juce::Component* PyxLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // A null result, when the options name no parent, makes the menu open in a window of its own
    // on the desktop.
    return options.getParentComponent();
}

//==============================================================================
int PyxLookAndFeel::getDefaultScrollbarWidth()
{
    return juce::roundToInt (8.0f * uiScale);
}

void PyxLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                    bool isVertical, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    // Without a thumb nothing is drawn, not even a track, so the bar is invisible.
    if (thumbSize <= 0)
        return;

    auto colour = pyx::looks::isWithin (bar, pyx::looks::Role::sampleEditorPage)
                    ? bar.findColour (msEditorSlidersColourId)
                    : bar.findColour (juce::ScrollBar::thumbColourId, true);

    // Hovering or dragging doubles the opacity, capped at 255: an alpha of 76 becomes 152. A thumb
    // colour that is already opaque looks the same in every state.
    if (isMouseOver || isMouseDown)
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, 2 * colour.getAlpha()));

    // A slim rounded thumb down the middle of the bar.
    const auto thumb = isVertical ? juce::Rectangle<int> (x, thumbStart, width, thumbSize).reduced (width / 4, 1)
                                  : juce::Rectangle<int> (thumbStart, y, thumbSize, height).reduced (1, height / 4);
    g.setColour (colour);
    // Half of the shorter side as radius gives fully round ends. A vertical bar 12 wide loses 3 on
    // each side, so its thumb is 6 wide with a radius of 3.
    g.fillRoundedRectangle (thumb.toFloat(), (float) juce::jmin (thumb.getWidth(), thumb.getHeight()) * 0.5f);
}

//==============================================================================
void PyxLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                   juce::TextLayout& layout)
{
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The layout has already been broken into lines by the alert window, so it is only painted
    // here; the outline follows and stays on top.
    layout.draw (g, textArea.toFloat());
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight(), 1);
}

void PyxLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) {}

int PyxLookAndFeel::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    return 0;
}

//==============================================================================
void PyxLookAndFeel::drawPeakMeter (juce::Graphics& g, PeakMeterComponent& meter, float, float levelDb)
{
    // Only the decibel level is used; the linear one is ignored. The result is rounded to a whole
    // count: a meter 41 wide at a proportion of 0.5 gives 20 * 0.5 = 10. getPeakMeterRepaintArea
    // relies on the same formula, so a change here has to be made there too.
    const auto p = getMeterProportion (meter, levelDb);
    paintMeter (g, meter, levelDb, juce::roundToInt ((float) (meter.getWidth() - 1) * 0.5f * p));
}

juce::Rectangle<int> PyxLookAndFeel::getPeakMeterRepaintArea (PeakMeterComponent& meter, float previousDb, float newDb)
{
    // A meter taller than it is wide is repainted whole, because the span worked out below runs
    // along the width.
    if (meter.getHeight() > meter.getWidth())
        return meter.getLocalBounds();

    const auto s = (float) (meter.getWidth() - 1) * 0.5f;
    const auto x0 = 2.0f * s * getMeterProportion (meter, previousDb);
    const auto x1 = 2.0f * s * getMeterProportion (meter, newDb);
    // Taking the smaller and larger position makes rising and falling levels work alike. At a
    // width of 41, going from 0.25 to 0.5 gives 10 and 20, hence a strip from 10 to 22.
    const auto left = (int) std::floor (juce::jmin (x0, x1));
    // The two extra units allow for the count being rounded up when drawn: at a width of 41 a
    // proportion of 0.28 gives 5.6, drawn as 6, which reaches 12 while x1 is only 11.2.
    const auto right = (int) std::ceil (juce::jmax (x0, x1) + 2.0f);
    return { left, 0, right - left, meter.getHeight() };
}
