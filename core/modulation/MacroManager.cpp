#include "core/modulation/MacroManager.h"

MacroManager::MacroManager()
{
    for (int i = 0; i < numMacros; ++i)
        customMacroNames.add ({});
}

void MacroManager::setCustomMacroName (int macroIndex, const juce::String& name)
{
    if (! juce::isPositiveAndBelow (macroIndex, customMacroNames.size()))
        return;

    customMacroNames.set (macroIndex, name);

    // Walk the listeners registered now, last first, skipping any that an
    // earlier call removed.
    const auto registered = listeners;

    for (int i = registered.size(); --i >= 0;)
        if (auto* listener = registered.getUnchecked (i); listeners.contains (listener))
            listener->macroNameChanged (this, macroIndex, name);
}

juce::String MacroManager::getCustomMacroName (int macroIndex) const
{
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
