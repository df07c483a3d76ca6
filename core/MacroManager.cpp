/*
 * Keeps one custom name per macro and tells listeners about each name set, even an unchanged one.
 */
#include "core/MacroManager.h"

MacroManager::MacroManager()
{
    // Empty entries make every macro index valid for setCustomMacroName, which ignores indices
    // outside the array.
    for (int i = 0; i < numMacros; ++i)
        customMacroNames.add ({});
}

void MacroManager::setCustomMacroName (int macroIndex, const juce::String& name)
{
    if (! juce::isPositiveAndBelow (macroIndex, customMacroNames.size()))
        return;

    customMacroNames.set (macroIndex, name);

    // Runs backwards and clamps i, because a callback may remove listeners: if five shrink to two,
    // i becomes 2 and the next call goes to index 1.
    for (int i = listeners.size(); --i >= 0;)
    {
        listeners.getUnchecked (i)->macroNameChanged (this, macroIndex, name);
        i = juce::jmin (i, listeners.size());
    }
}

juce::String MacroManager::getCustomMacroName (int macroIndex) const
{
    // An index out of range gives an empty string.
    return customMacroNames[macroIndex];
}

void MacroManager::addListener (Listener* listener)
{
    listeners.addIfNotAlreadyThere (listener);
}

void MacroManager::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}
