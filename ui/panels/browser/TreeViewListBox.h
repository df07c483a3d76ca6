#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A list of folder paths at the left of the browser's tree view: the three
// source folders of its side (a fixed list) or the folders the user added
// (with a "Remove Folder" menu). A newly selected row is announced with a
// change message; the owner reads items and selectedIndex.
class TreeViewListBox : public juce::ListBoxModel,
                        public juce::ListBox,
                        public juce::ChangeBroadcaster
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void removeItemRequested (int row) = 0;
    };

    explicit TreeViewListBox (bool isFixedList);

    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }

    // Replaces the items; the shown rows follow only while the list is visible.
    void setItems (const juce::StringArray& newItems);

    // The "Remove Folder" menu's completion for row, callable directly.
    void removeMenuResult (int result, int row);

    int getNumRows() override { return items.size(); }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool isSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
    void selectedRowsChanged (int lastSelectedRow) override;

    juce::StringArray items;
    int selectedIndex = -1;
    const bool isFixedList;

private:
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreeViewListBox)
};
