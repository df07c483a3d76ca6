/*
 * Turns the library into a bank and category menu, and a chosen item id back into a preset.
 * rebuild fills the menu and the index table in one pass under the library's lock and records the
 * generation; entryFor then answers through both.
 */
#include "presets/browser/PresetPopupList.h"

namespace
{
juce::String firstOf (const juce::StringArray& values)
{
    return values.isEmpty() ? juce::String() : values[0];
}
} // namespace

void PresetPopupList::rebuild (const PresetsList& library)
{
    menu.clear();
    libraryIndices.clear();

    // Held to the end, so the generation and the indices describe the same list.
    const juce::ScopedLock sl (library.getLock());
    generation = library.getGeneration();
    const auto& presets = library.getAllPresets();

    for (const auto& bank : library.getAllValues ("Bank"))
    {
        juce::PopupMenu bankMenu;

        for (const auto& category : library.getAllValues ("Categories"))
        {
            if (category.isEmpty())
                continue;

            juce::PopupMenu categoryMenu;

            for (int i = 0; i < presets.size(); ++i)
            {
                const auto preset = presets.getUnchecked (i);

                if (firstOf (preset->bank) == bank && firstOf (preset->categories) == category)
                {
                    // Added before the item, so the new size is its id: the first preset gets id 1
                    // and stands at index 0.
                    libraryIndices.add (i);
                    categoryMenu.addItem (libraryIndices.size(), preset->name);
                }
            }

            bankMenu.addSubMenu (category, categoryMenu);
        }

        menu.addSubMenu (bank, bankMenu);
    }
}

OnePreset::Ptr PresetPopupList::entryFor (const PresetsList& library, int itemId) const
{
    if (itemId < 1 || itemId > libraryIndices.size())
        return {};

    return library.getPresetOfGeneration (generation, libraryIndices.getUnchecked (itemId - 1));
}

// With 5 items, 5 + 1 gives 1 and 1 - 1 gives 5.
int PresetPopupList::stepped (int item, int delta, int numItems)
{
    if (numItems < 1)
        return 0;

    const auto next = item + delta;

    if (next < 1)
        return numItems;

    return next > numItems ? 1 : next;
}
