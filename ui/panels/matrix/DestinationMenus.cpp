/*
 * Translates between destination ID names, menu item IDs and matrix connections for the
 * destination boxes. The name list and the item IDs share the order of the tree's destinations, so
 * a name list must come from the same tree as the menu it is used with.
 */
#include "ui/panels/matrix/DestinationMenus.h"

#include "core/modulation/PyxModulationDestination.h"
#include "engine/voice/PyxSynth.h"

namespace pyx::panels
{
juce::StringArray getDestinationIdNames (const MatrixTree& tree)
{
    juce::StringArray names;

    for (auto* destination : tree.destinations)
        names.add (destination->idName);

    return names;
}

int itemIdForDestination (const juce::StringArray& idNames, const juce::String& dest, bool ignoreCase)
{
    // Place 0 becomes item 2. In the other direction item 1 gives index -1, for which StringArray
    // returns an empty string.
    const auto place = dest.isEmpty() ? -1 : idNames.indexOf (dest, ignoreCase);
    return place < 0 ? ModulationTargetMenu::noDestinationId : place + ModulationTargetMenu::firstDestinationId;
}

juce::String destinationForItemId (const juce::StringArray& idNames, int itemId)
{
    return idNames[itemId - ModulationTargetMenu::firstDestinationId];
}

void refreshDestinationMenu (juce::ComboBox& box, MatrixTree& tree, PyxSynth& synth)
{
    for (size_t slot = 0; slot < tree.samplerHasZones.size(); ++slot)
        tree.samplerHasZones[slot] = synth.countLoadedZones ((int) slot) > 1;

    // Read before the menu is replaced, because the box looks its selection up in the current
    // menu.
    const auto selected = box.getSelectedId();
    *box.getRootMenu() = buildModulationDestinationList (tree);

    juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true);
    auto stillThere = false;

    while (! stillThere && items.next())
        stillThere = items.getItem().itemID == selected;

    // Selecting again also refreshes the displayed text if the item was renamed.
    box.setSelectedId (stillThere ? selected : 0, juce::dontSendNotification);
}

juce::ValueTree findConnectionFor (const MatrixTree& tree, const juce::String& source, const juce::ValueTree& skip,
                                   bool ignoreCase)
{
    juce::ValueTree firstFree;

    for (auto connection : tree.getTree())
    {
        if (connection == skip)
            continue;

        const auto connectionSource = connection[matrixslot::source].toString();

        if (ignoreCase ? connectionSource.equalsIgnoreCase (source) : connectionSource == source)
            return connection;

        // A free slot is only remembered, since a match may follow: with sources "", "LFO 2" and
        // "LFO 1", a search for "LFO 1" returns the third slot.
        if (connectionSource.isEmpty() && ! firstFree.isValid())
            firstFree = connection;
    }

    return firstFree;
}
} // namespace pyx::panels
