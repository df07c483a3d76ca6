/*
 * Turns the "chooserState" tree into four visible lists and carries their selections back into
 * that tree and the library's filter. All six lists exist from construction on; applyState decides
 * which stand in which column, and the layout reads the result from shownColumns. A user's
 * selection goes through selectionChanged to writeSelection and then to onChange, while applyState
 * holds that path shut with the applying flag and writes the lists itself at the end. Library
 * messages refresh the values or the dimming.
 */
#include "presets/browser/PresetChooserTableComponent.h"

#include "presets/PresetColumn.h"

namespace
{
// The lists, one per library column, in the order they are built.
const char* const listColumns[] = { "Categories", "SubCategories", "Genres", "UserTags", "Bank", "Author" };
// The library column of each kind code.
const char* const kindColumns[] = { "Bank", "UserTags", "Genres", "SubCategories", "Author" };
// Column pitch and width at UI scale 1.
constexpr int columnPitch = 154, columnWidth = 146;

const juce::Identifier typeProperty ("type"), selectedRowsProperty ("selectedRows");

juce::Identifier columnType (int column)
{
    return "Column" + juce::String (column);
}
} // namespace

juce::String PresetChooserTableComponent::columnForKind (int kind)
{
    return juce::isPositiveAndBelow (kind, (int) std::size (kindColumns)) ? kindColumns[kind] : "";
}

int PresetChooserTableComponent::kindOf (const juce::String& columnName)
{
    for (int kind = 0; kind < (int) std::size (kindColumns); ++kind)
        if (columnName == kindColumns[kind])
            return kind;

    return -1;
}

juce::ValueTree PresetChooserTableComponent::createDefaultState()
{
    juce::ValueTree tree ("chooserState");

    for (int column = 0; column < numColumns; ++column)
        tree.appendChild (juce::ValueTree (columnType (column)), nullptr);

    // Column0 gets no type: it shows the first list whatever the tree says.
    tree.getChild (1).setProperty (typeProperty, 2, nullptr);
    tree.getChild (2).setProperty (typeProperty, 3, nullptr);
    tree.getChild (3).setProperty (typeProperty, 0, nullptr);
    return tree;
}

PresetChooserTableComponent::PresetChooserTableComponent (PresetsList& l)
    : library (l), state (createDefaultState())
{
    for (size_t i = 0; i < lists.size(); ++i)
    {
        auto& list = lists[i];
        list = std::make_unique<OneChooserList> (library, listColumns[i]);
        list->setName ("chooser" + list->getColumnName());
        list->setTitleShown (false); // the page titles the columns: a label over the first, kind headers over the others
        // The capture refers to the array element itself, and the array is a member of fixed size,
        // so the reference holds as long as the list does.
        list->onSelectionChanged = [this, &list] { selectionChanged (*list); };
        addChildComponent (*list);
    }

    shownColumns[0] = lists[0].get();
    lists[0]->setVisible (true);
    library.addListener (this);
    library.addChangeListener (this);

    // A library whose generation is already above 0 is asked for its offered values now instead of
    // at its next change message.
    if (library.getGeneration() > 0)
        showOfferedValues();
}

PresetChooserTableComponent::~PresetChooserTableComponent()
{
    library.removeChangeListener (this);
    library.removeListener (this);
}

void PresetChooserTableComponent::restoreState (const juce::ValueTree& tree)
{
    const auto chosen = tree.hasType ("chooserState") ? tree : tree.getChildWithName ("chooserState");
    state = chosen.isValid() ? chosen : createDefaultState();
    applyState();
}

void PresetChooserTableComponent::applyState()
{
    std::array<juce::StringArray, numColumns> wanted;
    std::array<OneChooserList*, numColumns> shown { lists[0].get() };

    for (int column = 0; column < numColumns; ++column)
    {
        auto child = state.getChildWithName (columnType (column));

        // A missing column is added to the tree, so writeSelection later finds a child to store
        // into. A tree handed to restoreState gains these children too, being shared.
        if (! child.isValid())
            state.appendChild (child = juce::ValueTree (columnType (column)), nullptr);

        // The text "A;B" gives the two values A and B; a missing property gives none, which
        // selects "All".
        wanted[(size_t) column] = juce::StringArray::fromTokens (child[selectedRowsProperty].toString(), ";", {});

        // A kind that an earlier column shows already leaves this one empty, as
        // an unknown kind does; a missing one reads as 0.
        if (auto* list = column > 0 ? findList (columnForKind (child.getProperty (typeProperty, 0))) : nullptr;
            list != nullptr && std::find (shown.begin(), shown.end(), list) == shown.end())
            shown[(size_t) column] = list;
    }

    // Selections are written once the columns stand; a list moved to another
    // column starts there from "All" and takes that column's values by value.
    applying = true;

    // Lists that lose their place are emptied, or their column would go on filtering while no list
    // shows it. This also drops a selection they still had waiting.
    for (auto& list : lists)
        if (std::find (shown.begin(), shown.end(), list.get()) == shown.end())
        {
            list->setVisible (false);
            list->selectValues ({});
        }

    shownColumns = shown;

    // Values belong to the column, not to the list: if Column1 holds "A" and turns from Genres to
    // UserTags, the UserTags list is asked for "A" and falls back to "All" if it has values but
    // not that one.
    for (int column = 0; column < numColumns; ++column)
        if (auto* list = shown[(size_t) column])
        {
            list->setVisible (true);
            list->selectValues (wanted[(size_t) column]);
        }

    applying = false;

    // Hidden lists are written too, which clears their part of the library's filter.
    for (auto& list : lists)
        writeSelection (*list);

    tellChanged();
    resized();
}

void PresetChooserTableComponent::chooseColumnKind (int column, int kind)
{
    auto changed = state.getChildWithName (columnType (column));

    if (column < 1 || column >= numColumns || columnForKind (kind).isEmpty() || ! changed.isValid()
        || (int) changed.getProperty (typeProperty, -1) == kind)
    {
        tellChanged(); // the page's header goes back to the column's kind
        return;
    }

    const auto oldKind = changed.getProperty (typeProperty, -1);

    // The two columns trade kinds before applyState reads them, as it would leave the later of two
    // equal columns empty. From the default state, kind 0 for column 1 gives Column3 type 2 and
    // Column1 type 0.
    for (auto child : state)
        if (child != changed && (int) child.getProperty (typeProperty, -1) == kind)
        {
            child.setProperty (typeProperty, oldKind, nullptr);
            break;
        }

    changed.setProperty (typeProperty, kind, nullptr);
    applyState();
}

OneChooserList* PresetChooserTableComponent::getShownColumn (int column) const
{
    return juce::isPositiveAndBelow (column, numColumns) ? shownColumns[(size_t) column] : nullptr;
}

OneChooserList* PresetChooserTableComponent::findList (const juce::String& columnName) const
{
    for (auto& list : lists)
        if (list->getColumnName() == columnName)
            return list.get();

    return nullptr;
}

void PresetChooserTableComponent::selectionChanged (OneChooserList& list)
{
    // applyState changes several lists in turn; writing here would store selections while the
    // columns are half arranged.
    if (applying)
        return;

    // Written first, so whoever hears onChange finds the tree and the filter up to date.
    writeSelection (list);
    tellChanged();
}

// Into the state for a shown list (a waiting selection as it waits), and into
// the library's filter when it differs from what the filter holds.
void PresetChooserTableComponent::writeSelection (const OneChooserList& list)
{
    const auto selected = list.getSelectedValues();

    for (int column = 0; column < numColumns; ++column)
        if (shownColumns[(size_t) column] == &list)
        {
            // Waiting values go into the tree, so a state saved before the library has values
            // keeps them; the filter below gets only values that are really selected.
            const auto& stored = list.getPendingSelection().isEmpty() ? selected : list.getPendingSelection();
            state.getChildWithName (columnType (column)).setProperty (selectedRowsProperty, stored.joinIntoString (";"), nullptr);
        }

    auto& filter = library.getFilter();
    auto& selection = filter.selectionOf (PresetColumn::indexOf (list.getColumnName()));

    // The comparison spares the filter's listeners a message when applyState rewrites a list whose
    // selection did not change.
    if (selection != selected)
    {
        selection = selected;
        filter.sendChangeMessage();
    }
}

void PresetChooserTableComponent::tellChanged()
{
    if (onChange)
        onChange();
}

void PresetChooserTableComponent::showOfferedValues()
{
    for (auto& list : lists)
        list->setOfferedValues (library.getOfferedValues (list->getColumnName()));
}

void PresetChooserTableComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &library)
        showOfferedValues();
}

void PresetChooserTableComponent::presetsListChanged (PresetsList&)
{
    // If a selected value is gone after the refresh, the list reports it through selectionChanged,
    // which takes it out of the filter.
    for (auto& list : lists)
        list->refresh();
}

void PresetChooserTableComponent::columnValuesChanged (PresetsList&, const juce::String& columnName)
{
    if (auto* list = findList (columnName))
        list->refresh();
}

void PresetChooserTableComponent::setUiScale (float scale)
{
    uiScale = scale;

    for (auto& list : lists)
        list->setUiScale (scale);

    resized();
}

void PresetChooserTableComponent::resized()
{
    const auto pitch = (float) columnPitch * uiScale;
    const auto width = juce::roundToInt ((float) columnWidth * uiScale);

    for (int column = 0; column < numColumns; ++column)
        if (auto* list = shownColumns[(size_t) column])
        {
            const auto x = juce::roundToInt (pitch * (float) column);
            // The width is cut to the room left. At scale 1.5 the pitch is 231 and the width 219:
            // in a component 600 wide, column 2 starts at 462 and gets 138, and column 3, starting
            // at 693, gets 0.
            list->setBounds (x, 0, juce::jlimit (0, juce::jmax (0, getWidth() - x), width), getHeight());
        }
}
