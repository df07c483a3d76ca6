/*
 * Builds both slot menus from plain numbers, without reading any editor or processor state. The
 * copy, remove and import entries are common to both; each menu then appends its own under fixed
 * ids, which the caller maps back to actions.
 */
#include "ui/editor/import/SlotMenuBuilder.h"

void SlotMenuBuilder::addCommonItems (juce::PopupMenu& menu, int slot, int zones, bool sampler)
{
    // Only the shown number differs between the kinds, not the id: id 2 reads "Copy to 5" for a
    // sampler and "Copy to 2" for an oscillator.
    const int firstShownNumber = sampler ? 4 : 1;

    // A slot cannot be copied onto itself, and a sampler without zones has nothing to copy, so all
    // three of its entries are greyed out.
    for (int to = 0; to < 3; ++to)
        menu.addItem (copyToFirst + to, "Copy to " + juce::String (firstShownNumber + to),
                      slot != to && (! sampler || zones > 0));

    menu.addItem (removeOrReset, sampler ? "Remove sample" : "Reset", zones < 2);
    menu.addItem (importSample, "Import Sample", zones < 2);
}

juce::PopupMenu SlotMenuBuilder::buildSamplerMenu (int slot, int zones)
{
    juce::PopupMenu menu;
    addCommonItems (menu, slot, zones, true);
    menu.addSeparator();
    // Saving, exporting and collecting need at least two zones, while importing and installing are
    // open to an empty slot too.
    menu.addItem (savePatch, "Save Multi Sample Patch (MSPr)", zones > 1);
    menu.addItem (importPatch, "Import Multi Sample Patch (MSPr)");
    menu.addSeparator();
    menu.addItem (exportContainer, "Export Multi Sample Instrument (owmsc)", zones > 1);
    menu.addItem (installContainer, "Install Multi Sample Instrument (owmsc)");
    menu.addItem (collectSamples, "Collect Samples", zones > 1);
    return menu;
}

juce::PopupMenu SlotMenuBuilder::buildOscillatorMenu (int osc, int zones, int fmFilter)
{
    juce::PopupMenu menu;
    addCommonItems (menu, osc, zones, false);

    if (fmFilter < 0)
        return menu;

    juce::PopupMenu filters;
    const char* const names[numFmFilters] = { "Off", "1k", "2.5k", "5k" };

    // The entry equal to the current choice is ticked; choice 1 ticks "1k", whose id is 1002. The
    // names have to stay in the order of the parameter's choices.
    for (int k = 0; k < numFmFilters; ++k)
        filters.addItem (fmFilterFirst + k, names[k], true, fmFilter == k);

    menu.addSeparator();
    menu.addSubMenu ("FM Filter", filters);
    return menu;
}
