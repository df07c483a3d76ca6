// The tab buttons, table headers and file rows of the editor look-and-feel.
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

#include "ui/controls/lookandfeel/LookRole.h"

#include <cmath>

namespace
{
// Half the gap between two tabs' outlines.
constexpr float tabGap = 1.0f;

// Fills a triangle path of unit size, scaled to fit and centred in box.
void fillTriangleIn (juce::Graphics& g, juce::Path triangle, juce::Rectangle<float> box)
{
    // Callers pass an empty box when a cell is too small for an arrow, and a path cannot be
    // usefully scaled to no area.
    if (box.isEmpty())
        return;

    triangle.closeSubPath();
    // The proportions are kept, so only the tighter side is filled: a triangle 1 wide and 0.8 high
    // becomes 10 by 8 in a box of 10 by 20.
    g.fillPath (triangle, triangle.getTransformToScaleToFit (box, true));
}
} // namespace

// Neighbouring tabs share one pixel at any depth. createTabButtonShape takes the same pixel off
// the outline's length, so the two values belong together.
int PyxLookAndFeel::getTabButtonOverlap (int)
{
    return 1;
}

// The mouse flags are ignored, so hovering or pressing does not change a tab's outline.
void PyxLookAndFeel::createTabButtonShape (juce::TabBarButton& button, juce::Path& path, bool, bool)
{
    const auto area = button.getActiveArea();
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const auto horizontal = orientation == juce::TabbedButtonBar::TabsAtTop
                         || orientation == juce::TabbedButtonBar::TabsAtBottom;

    // Neighbouring tabs keep a gap between their outlines, so each one
    // (the selected one's brighter outline too) stays inside its own tab.
    const auto shapeW = horizontal ? w - 1.0f - 2.0f * tabGap : std::ceil (w * 0.5f);
    const auto shapeH = horizontal ? std::ceil (h * 0.5f) : h - 1.0f - 2.0f * tabGap;
    // Across the bar the outline takes only the half of the tab next to the content. For tabs at
    // the top or left that is the far half, so the origin moves past the first half: a top tab 30
    // high has its shape start at 15.5.
    const auto originX = orientation == juce::TabbedButtonBar::TabsAtLeft ? shapeW + 0.5f : 0.5f + (horizontal ? tabGap : 0.0f);
    const auto originY = orientation == juce::TabbedButtonBar::TabsAtTop ? shapeH + 0.5f : 0.5f + (horizontal ? 0.0f : tabGap);

    const auto index = button.getIndex();
    // A lone tab is both first and last and gets both corners rounded.
    const auto first = index == 0;
    const auto last = index == button.getTabbedButtonBar().getNumTabs() - 1;

    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;

    // Only the outer ends of the row are rounded, on the side away from the content; the joints
    // between tabs stay square.
    switch (orientation)
    {
        case juce::TabbedButtonBar::TabsAtTop:    topLeft = first;    topRight = last;    break;
        case juce::TabbedButtonBar::TabsAtBottom: bottomLeft = first; bottomRight = last; break;
        case juce::TabbedButtonBar::TabsAtLeft:   topLeft = first;    bottomLeft = last;  break;
        case juce::TabbedButtonBar::TabsAtRight:  topRight = first;   bottomRight = last; break;
    }

    path.addRoundedRectangle (originX, originY, shapeW, shapeH, 4.0f, 4.0f, topLeft, topRight, bottomLeft, bottomRight);
    path.closeSubPath();
}

// The layers depend on their order: a slightly transparent fill of the whole tab, the solid shape
// of the front tab, the outline, and finally the strip that opens the front tab.
void PyxLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    juce::Path path;
    createTabButtonShape (button, path, isMouseOver, isMouseDown);

    const auto area = button.getActiveArea();
    const auto front = button.isFrontTab();
    const auto tabColour = button.getTabbedButtonBar().getTabBackgroundColour (button.getIndex());

    g.setColour (tabColour.withMultipliedAlpha (0.9f));
    g.fillRect (area);

    if (front)
    {
        g.setColour (tabColour);
        g.fillPath (path);
    }

    // Only an enabled front tab gets the full outline; a disabled front tab looks as faint as
    // those behind it.
    const auto strength = front && button.isEnabled() ? 1.0f : 0.5f;
    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId, true).withMultipliedAlpha (strength));
    g.strokePath (path, juce::PathStrokeType (1.0f));

    if (! front)
        return;

    // The front tab opens toward the content.
    const auto inset = 1 + (int) tabGap;
    const auto along = juce::jmax (0, area.getWidth() - 2 * inset);
    const auto across = juce::jmax (0, area.getHeight() - 2 * inset);
    g.setColour (tabColour);

    // The strip lies on the edge facing the content. For tabs at the bottom or right the outline
    // runs along that edge, so the strip has to be painted after the stroke to cover it.
    switch (button.getTabbedButtonBar().getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:    g.fillRect (area.getX() + inset, area.getBottom() - 1, along, 1); break;
        case juce::TabbedButtonBar::TabsAtBottom: g.fillRect (area.getX() + inset, area.getY(), along, 1); break;
        case juce::TabbedButtonBar::TabsAtLeft:   g.fillRect (area.getRight() - 1, area.getY() + inset, 1, across); break;
        case juce::TabbedButtonBar::TabsAtRight:  g.fillRect (area.getX(), area.getY() + inset, 1, across); break;
    }
}

//==============================================================================
void PyxLookAndFeel::drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) {}

void PyxLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                            const juce::String& columnName, int, int width, int height, bool,
                                            bool isMouseDown, int columnFlags)
{
    // Inside a zone table the colour comes from the header and pressing has no visible effect;
    // other headers dim while pressed.
    const auto inZoneTable = pyx::looks::isWithin (header, pyx::looks::Role::zoneTable);
    const auto font = inZoneTable ? msEditorTableHeaderFont : oscSamplerTitleFont;
    const auto colour = inZoneTable ? header.findColour (msEditorTableHeaderColourId)
                                    : juce::Colour (isMouseDown ? 0xffd4d4d4 : 0xffffffff);   // white dimmed by a sixth while pressed
    g.setColour (colour);
    g.setFont (font);

    int textW = 0, remaining = width;

    // A centred title leaves textW at 0 and remaining at the full width, so its sort arrow sits at
    // the left edge of the column.
    if (header.getProperties()["justification"].toString() == "centred")
    {
        g.drawFittedText (columnName, 0, 0, width, height, juce::Justification::centred, 1);
    }
    else
    {
        // The 2 extra pixels give the text a little slack, and the cap at the column width keeps
        // remaining from going negative.
        textW = juce::jmin (width, (int) std::ceil (font.getStringWidthFloat (columnName)) + 2);
        g.drawFittedText (columnName, 0, 0, textW, height, juce::Justification::centredLeft, 1);
        remaining = width - textW;
    }

    const auto sorted = columnFlags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards);

    if (sorted == 0)
        return;

    // The y axis points down, so the negative tip makes an upward arrow for a forward sort and the
    // positive one a downward arrow.
    const auto v = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0 ? -0.8f : 0.8f;
    juce::Path triangle;
    triangle.addTriangle (0.0f, 0.0f, 0.5f, v, 1.0f, 0.0f);
    // With a font height of 14 the box is 17 - 4 = 13 wide. If only 10 pixels remain it shrinks to
    // 6, and at 4 or fewer it is empty and no arrow is drawn.
    const auto boxW = juce::jmax (0, juce::jmin (remaining, (int) (font.getHeight() + 3.0f)) - 4);
    const auto boxH = height > 6 ? height - 6 : 0;
    fillTriangleIn (g, triangle, juce::Rectangle<int> (textW + 2, 2, boxW, boxH).toFloat());
}

//==============================================================================
void PyxLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                         const juce::String& filename, juce::Image*, const juce::String&,
                                         const juce::String&, bool isDirectory, bool isItemSelected, int itemIndex,
                                         juce::DirectoryContentsDisplayComponent& display)
{
    auto k = getDefaultScrollbarWidth();

    // A visible scroll bar has already narrowed the row, so its width is not reserved twice. With
    // a 12 pixel bar, a row of 200 without the bar and one of 188 with it both end at 188.
    if (auto* list = dynamic_cast<juce::ListBox*> (&display); list != nullptr && list->getVerticalScrollBar().isVisible())
        k -= list->getVerticalScrollBar().getWidth();

    const auto rowW = juce::jmax (0, width - k);

    if (itemIndex % 2 == 1)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x08));
        g.fillRect (0, 0, rowW, height);
    }

    // Painted after the stripe, so the selection colour lies on top in odd rows.
    if (isItemSelected)
    {
        g.setColour (findColour (selectedRowColourId));
        g.fillRect (0, 0, rowW, height);
    }

    g.setColour (findColour (isItemSelected ? selectedRowTextColourId : rowTextColourId));
    g.setFont (presetsBrowsersFont);

    // Only the last extension is dropped, so "kick.01.wav" shows as "kick.01", while a folder
    // keeps its dots.
    const auto text = (isDirectory || ! filename.containsChar ('.')) ? filename
                                                                     : filename.upToLastOccurrenceOf (".", false, false);
    // A folder keeps room for its arrow; a file's name takes the whole row.
    const auto iconSize = isDirectory ? juce::jmin (rowW, height) : 0;
    const auto textAreaW = rowW - iconSize;
    // The 4 pixel margin shrinks with a very narrow row, so the text width cannot become negative.
    const auto textX = juce::jmin (4, textAreaW);
    g.drawText (text, textX, 0, textAreaW - textX, height, juce::Justification::centredLeft, true);

    if (isDirectory)
    {
        juce::Path triangle;
        // The arrow points right and is twice as high as it is wide. A 20 pixel icon area leaves a
        // box of 8 by 8, in which it is drawn 4 by 8.
        triangle.addTriangle (0.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.0f);
        fillTriangleIn (g, triangle, juce::Rectangle<int> (textAreaW + 6, 6, juce::jmax (0, iconSize - 12),
                                                           juce::jmax (0, height - 12)).toFloat());
    }
}
