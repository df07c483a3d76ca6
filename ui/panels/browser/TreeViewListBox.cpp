/*
 * Draws folder rows, announces a changed selection and turns a pop-up click on a removable row
 * into a request to the listeners. The box is its own model, so ListBox calls back into the
 * methods here. The menu only passes the row number on; taking the item out is left to the
 * listeners.
 */
#include "ui/panels/browser/TreeViewListBox.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/panels/browser/BrowserColumn.h"
#include "ui/panels/PanelControls.h"

TreeViewListBox::TreeViewListBox (bool fixedList) : juce::ListBox ({}, nullptr), isFixedList (fixedList)
{
    setModel (this);
}

void TreeViewListBox::setItems (const juce::StringArray& newItems)
{
    items = newItems;

    if (isVisible())
        updateContent();
}

void TreeViewListBox::selectedRowsChanged (int lastSelectedRow)
{
    // A repeated report of the same row is dropped; -1, no selection, counts as a change.
    if (lastSelectedRow == selectedIndex)
        return;

    selectedIndex = lastSelectedRow;
    sendChangeMessage();
}

void TreeViewListBox::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu() || isFixedList)
        return;

    juce::PopupMenu menu;
    menu.addItem (1, "Remove Folder");
    // The menu outlives this call, so the callback holds a SafePointer, which is null if the list
    // was deleted meanwhile.
    menu.showMenuAsync (oneItemMenuOptions(),
                        [safe = juce::Component::SafePointer<juce::ListBox> (this), row] (int result) {
                            if (auto* list = dynamic_cast<TreeViewListBox*> (safe.getComponent()))
                                list->removeMenuResult (result, row);
                        });
}

void TreeViewListBox::removeMenuResult (int result, int row)
{
    // A dismissed menu gives 0.
    if (result != 1)
        return;

    // Runs backwards and checks the size again, since a listener may unregister during the call.
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            listeners.getUnchecked (i)->removeItemRequested (row);
}

void TreeViewListBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool isSelected)
{
    const auto s = pyx::panels::uiScaleOf (*this);
    const auto w = juce::jmax (0, width - juce::roundToInt (8.0f * s));

    if (row % 2 == 1)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 8));
        g.fillRect (0, 0, w, height);
    }

    if (isSelected)
    {
        g.setColour (findColour (PyxLookAndFeel::selectedRowColourId));
        g.fillRect (0, 0, w, height);
    }

    const auto textColour = findColour (isSelected ? PyxLookAndFeel::selectedRowTextColourId : PyxLookAndFeel::rowTextColourId);
    g.setColour (textColour);

    if (auto* look = dynamic_cast<PyxLookAndFeel*> (&getLookAndFeel()))
        g.setFont (look->presetsBrowsersFont);
    else
        g.setFont (juce::Font());

    juce::File folder (items[row]);

    // A fixed list shows the parent's name: "/A/B" appears as "A".
    if (isFixedList)
        folder = folder.getParentDirectory();

    // A square at the right is kept for the arrow: with w 200 and height 24 the text is 172 wide
    // and the arrow's box starts at 182, 12 by 12.
    const auto square = juce::jmin (height, w);
    g.drawText (folder.getFileNameWithoutExtension(), 4, 0, juce::jmax (0, w - square - 4), height,
                juce::Justification::centredLeft, true);

    const juce::Rectangle<float> box ((float) (w - square + 6), 6.0f, (float) juce::jmax (0, square - 12),
                                      (float) juce::jmax (0, height - 12));

    if (box.isEmpty())
        return;

    juce::Path triangle;
    triangle.addTriangle (0.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.0f);
    g.setColour (textColour);
    g.fillPath (triangle, triangle.getTransformToScaleToFit (box, true));
}
