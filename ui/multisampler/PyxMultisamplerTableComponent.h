#pragma once

#include "samples/mapping/PyxMultisamplerDataSource.h"
#include "ui/controls/hints/EmptyListHint.h"
#include "ui/multisampler/PyxMultisamplerTableModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The zone table of one sampler slot on a multisample page: a row per loaded
// zone in the slot's display order, with the sample name, the velocity
// bounds, root key and key bounds as small editable cells and, by table type,
// one wide slider column (0 key ranges, 1 velocity ranges, 3 root keys; 2
// none). Rows are selected (several at once), reordered by dragging their
// name, deleted, sorted and laid out from the model's menu. Every edit goes
// through the data source, which tells this table, the keyboard and the page.
//
// The skin places the list "MultisamplerList" and the table's own scroll bar
// "MultisamplerListScrollBar", which mirrors the list's hidden one. The look-
// and-feel centres the header titles and draws them in the table's font and
// colour. A slot without zones shows how to add some. A page owns it;
// message thread only.
class PyxMultisamplerTableComponent : public juce::Component,
                                      private juce::ScrollBar::Listener,
                                      public PyxMultisamplerDataSource::Listener,
                                      public juce::DragAndDropTarget,
                                      public juce::DragAndDropContainer
{
public:
    PyxMultisamplerTableComponent (PyxMultisamplerDataSource& source, int tableType);
    ~PyxMultisamplerTableComponent() override;

    // Updates the rows, repaints and mirrors the scroll bar; the pages call it
    // when they are shown.
    void refresh();
    void mirrorScrollBar();
    // Tells the data source's listeners that the zones changed now and gives
    // the data source back the selection it had before (the views' answer to
    // the change selects the current row alone when the selection has rows
    // the zones no longer fill).
    void notifyZonesKeepingSelection();

    // Moves the order entry of row from to row to; the rows between close up.
    // Rows at or past the loaded zones, or equal rows, change nothing.
    void moveRow (int from, int to);
    // The row whose "Sample Name" cell holds a point of this component; -1 for none.
    int findNameCellRow (juce::Point<int> position) const;

    juce::TableListBox& getList() noexcept { return list; }
    PyxMultisamplerTableModel& getModel() noexcept { return model; }
    PyxMultisamplerDataSource& getDataSource() const noexcept { return source; }
    juce::ScrollBar& getScrollBar() noexcept { return scrollBar; }
    int getTableType() const noexcept { return tableType; }

    void resized() override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override {}

    // PyxMultisamplerDataSource::Listener
    void zonesChanged() override;
    void selectedZoneChanged (PyxMultisamplerDataSource& source, int row) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override { dragRow = -1; }
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

private:
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void addColumns();
    void applyScale();
    void selectCurrentRowOnly();
    float getScale() const;

    PyxMultisamplerDataSource& source;
    const int tableType;
    juce::TableListBox list;
    PyxMultisamplerTableModel model;
    juce::ScrollBar scrollBar { true };
    EmptyListHint emptyHint { "Drop samples here or IMPORT" };
    juce::Viewport* viewport = nullptr;
    int dragRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMultisamplerTableComponent)
};
