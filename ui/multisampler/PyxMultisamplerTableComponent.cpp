/*
 * Lays out a slot's zone list and keeps three things in step: the list's selection, the data
 * source's selection and two scroll bars. User selection goes from the list through the model to
 * the source, and changes to the zones come back as listener calls that refresh the rows and
 * restore or reduce the selection. Sizes are kept as unscaled pixels and multiplied by the
 * look-and-feel's scale at every layout. Dragging a row's name changes only the slot's display
 * order, after which the source tells everyone.
 */
#include "ui/multisampler/PyxMultisamplerTableComponent.h"

#include "ui/controls/lookandfeel/LookRole.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

namespace
{
// These sizes are for a scale of 1; applyScale multiplies them, so a scale of 1.5 gives rows of 30
// pixels.
constexpr int headerHeight = 20;
constexpr int rowHeight = 20;
constexpr int nameWidth = 192;
constexpr int boundWidth = 32;
constexpr int rangeWidth = 635;
constexpr float scrollBarThickness = 10.0f;

struct Column
{
    int id;
    const char* title;
    int width;
};

// The order here is the order on screen. applyScale counts on exactly five columns of boundWidth
// beside the name when it works out the space left for the wide column.
const Column boundColumns[] {
    { PyxMultisamplerTableModel::sampleNameColumn, "Sample Name", nameWidth },
    { PyxMultisamplerTableModel::lowVelocityColumn, "V-", boundWidth },
    { PyxMultisamplerTableModel::highVelocityColumn, "V+", boundWidth },
    { PyxMultisamplerTableModel::rootKeyColumn, "RT", boundWidth },
    { PyxMultisamplerTableModel::lowKeyColumn, "K-", boundWidth },
    { PyxMultisamplerTableModel::highKeyColumn, "K+", boundWidth },
};

const char* rangeTitle (int columnId)
{
    switch (columnId)
    {
        case PyxMultisamplerTableModel::keyRangeColumn: return "Key Zone Range";
        case PyxMultisamplerTableModel::velocityRangeColumn: return "Velocity Range";
        default: return "Root Key Mapping";
    }
}
} // namespace

PyxMultisamplerTableComponent::PyxMultisamplerTableComponent (PyxMultisamplerDataSource& dataSource, int type)
    : source (dataSource), tableType (type), model (type, *this, dataSource)
{
    pyx::looks::setRole (*this, pyx::looks::Role::zoneTable);
    addColumns();

    list.setName ("MultisamplerList");
    list.setHeaderHeight (headerHeight);
    list.setRowHeight (rowHeight);
    list.setModel (&model);
    // Needed for edits and deletions that reach several rows at once.
    list.setMultipleSelectionEnabled (true);

    viewport = list.getViewport();
    // Hides both of the list's bars but still allows vertical scrolling without one, so the wheel
    // and the table's own bar can move the rows.
    viewport->setScrollBarsShown (false, false, true, false);
    viewport->setSingleStepSizes (rowHeight, rowHeight);
    addAndMakeVisible (list);

    scrollBar.setName ("MultisamplerListScrollBar");
    scrollBar.setAutoHide (false);
    scrollBar.addListener (this);
    addAndMakeVisible (scrollBar);
    // Added without being shown; refresh decides by the number of rows whether the hint appears.
    addChildComponent (emptyHint);

    source.addListener (this);
    refresh();
}

PyxMultisamplerTableComponent::~PyxMultisamplerTableComponent()
{
    source.removeListener (this);
    scrollBar.removeListener (this);
    // The model is declared after the list and so is destroyed before it; the list must not keep a
    // pointer to it until its own end.
    list.setModel (nullptr);
}

void PyxMultisamplerTableComponent::addColumns()
{
    auto& header = list.getHeader();
    header.getProperties().set ("justification", "centred");
    constexpr int columnFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::appearsOnColumnMenu;

    // A fixed column can be dragged between half and twice its width.
    for (const auto& column : boundColumns)
        header.addColumn (column.title, column.id, column.width, column.width / 2, column.width * 2, columnFlags);

    // The wide column may narrow to whatever the table leaves it (see applyScale).
    if (const auto range = PyxMultisamplerTableModel::rangeColumnForType (tableType); range != 0)
        header.addColumn (rangeTitle (range), range, rangeWidth, 1, rangeWidth * 2, columnFlags);
}

// Any look-and-feel of another class counts as a scale of 1.
float PyxMultisamplerTableComponent::getScale() const
{
    const auto* look = dynamic_cast<PyxLookAndFeel*> (&getLookAndFeel());
    return look != nullptr ? look->uiScale : 1.0f;
}

// The table's own scroll bar stands at its right edge, beside the list.
void PyxMultisamplerTableComponent::resized()
{
    const auto s = getScale();
    // The margin goes first, then the bar's strip, and the list gets the rest: at scale 1 a table
    // 640 wide leaves 636, then 10 for the bar and 626 for the list.
    auto area = getLocalBounds().reduced (juce::roundToInt (2.0f * s));
    scrollBar.setBounds (area.removeFromRight ((int) (scrollBarThickness * s)));
    list.setBounds (area);
    // Runs after the list has its bounds, since the wide column is fitted to the list's width, and
    // before the hint is placed, since it sets the header height the hint must stay below.
    applyScale();
    emptyHint.placeIn (area.withTrimmedTop (list.getHeaderHeight()));
}

void PyxMultisamplerTableComponent::applyScale()
{
    const auto s = getScale();
    const auto scaled = [s] (int pixels) { return juce::roundToInt ((float) pixels * s); };
    list.setHeaderHeight (scaled (headerHeight));
    // A tiny scale could round the height to 0, so a row keeps at least one pixel.
    list.setRowHeight (juce::jmax (1, scaled (rowHeight)));
    viewport->setSingleStepSizes (rowHeight, list.getRowHeight());
    list.updateContent();

    auto& header = list.getHeader();

    for (const auto& column : boundColumns)
        header.setColumnWidth (column.id, scaled (column.width));

    // The wide column takes its width, or what the list has left beside the
    // fixed columns when that is less, so that no column lies out of sight.
    if (const auto range = PyxMultisamplerTableModel::rangeColumnForType (tableType); range != 0)
        header.setColumnWidth (range, juce::jmax (1, juce::jmin (scaled (rangeWidth), list.getWidth() - scaled (nameWidth) - 5 * scaled (boundWidth))));

    viewport->setScrollBarThickness ((int) (scrollBarThickness * s));
}

void PyxMultisamplerTableComponent::refresh()
{
    list.updateContent();
    list.repaint();
    emptyHint.showWhenEmpty (model.getNumRows() == 0);
    mirrorScrollBar();
}

void PyxMultisamplerTableComponent::mirrorScrollBar()
{
    auto& own = scrollBar;
    const auto& viewed = viewport->getVerticalScrollBar();

    // The comparison ends the circle between the bars: a scrolled list updates this bar, whose
    // asynchronous notice sets the view position again, and then both ranges agree and nothing
    // more is sent.
    if (own.getRangeLimit() != viewed.getRangeLimit() || own.getCurrentRange() != viewed.getCurrentRange())
    {
        own.setRangeLimits (viewed.getRangeLimit(), juce::dontSendNotification);
        own.setCurrentRange (viewed.getCurrentRange(), juce::sendNotificationAsync);
    }
}

void PyxMultisamplerTableComponent::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != &scrollBar || viewport->getViewedComponent() == nullptr)
        return;

    // The bar's range was copied from the viewport's own bar, so its start is already a pixel
    // offset and needs no conversion. The horizontal position is kept.
    viewport->setViewPosition (viewport->getViewPositionX(), juce::roundToInt (newRangeStart));
}

void PyxMultisamplerTableComponent::visibilityChanged()
{
    if (! isVisible())
        return;

    mirrorScrollBar();
    selectCurrentRowOnly();
}

void PyxMultisamplerTableComponent::selectCurrentRowOnly()
{
    // Scrolls the row into view and deselects all others.
    list.selectRow (source.getCurrentRowInRange(), false, true);
}

void PyxMultisamplerTableComponent::notifyZonesKeepingSelection()
{
    // A copy, because the listeners called by the next line may reduce the source's selection to
    // the current row.
    const auto selection = source.getSelectedRows();
    source.notifyZonesChanged();
    source.setSelectedRows (selection);
}

//==============================================================================
// An edit of several rows is followed by this refresh: the selection stays
// while all of its rows do, so the rest of the edit reaches them all.
void PyxMultisamplerTableComponent::zonesChanged()
{
    list.getHeader().reSortTable();
    refresh();
    const auto& selection = source.getSelectedRows();

    // The ranges are sorted and their ends are exclusive, so the last end tells whether all
    // selected rows still exist. Rows 2 and 5 end at 6: with six rows the selection stays, with
    // five only the current row is selected.
    if (selection.size() > 1 && selection.getRange (selection.getNumRanges() - 1).getEnd() <= source.getNumRows())
        list.setSelectedRows (selection, juce::dontSendNotification);
    else
        selectCurrentRowOnly();
}

// The rows are brought up to date first: the list keeps no selection beyond them.
void PyxMultisamplerTableComponent::selectedZoneChanged (PyxMultisamplerDataSource&, int)
{
    refresh();
    list.setSelectedRows (source.getSelectedRows(), juce::sendNotification);
}

//==============================================================================
int PyxMultisamplerTableComponent::findNameCellRow (juce::Point<int> position) const
{
    const auto inList = list.getLocalPoint (this, position);
    const auto row = list.getRowContainingPosition (inList.x, inList.y);

    if (! juce::isPositiveAndBelow (row, source.getNumRows()))
        return -1;

    // The cell's position is asked for relative to the list's corner, scrolling included, so it
    // can be compared with inList directly.
    const auto cell = list.getCellPosition (PyxMultisamplerTableModel::sampleNameColumn, row, true);
    return cell.contains (inList) ? row : -1;
}

void PyxMultisamplerTableComponent::itemDragEnter (const SourceDetails& details)
{
    // The row to move is the one under the pointer as the drag enters the table; leaving resets it
    // to -1, and entering anywhere but on a name cell leaves nothing to move.
    dragRow = findNameCellRow (details.localPosition);
}

void PyxMultisamplerTableComponent::itemDropped (const SourceDetails& details)
{
    const auto target = findNameCellRow (details.localPosition);

    if (target < 0 || dragRow < 0)
        return;

    moveRow (dragRow, target);
}

// Rotating moves one entry and shifts those between by one place. With the order 7 3 9 4, moving
// row 0 to row 2 gives 3 9 7 4, and moving row 3 to row 1 gives 7 4 3 9. The zones themselves are
// not touched, and the notification makes every view read the new order.
void PyxMultisamplerTableComponent::moveRow (int from, int to)
{
    const auto rows = source.getNumRows();

    if (! juce::isPositiveAndBelow (from, rows) || ! juce::isPositiveAndBelow (to, rows))
        return;

    auto& order = source.getSlot().order;

    if (from < to)
        std::rotate (order.begin() + from, order.begin() + from + 1, order.begin() + to + 1);
    else if (to < from)
        std::rotate (order.begin() + to, order.begin() + from, order.begin() + from + 1);

    source.notifyZonesChanged();
}
