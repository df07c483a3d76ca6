/*
 * Keeps one name per macro behind a lock and announces each accepted rename to the registered
 * listeners.
 */
#include "core/modulation/MacroManager.h"

MacroManager::MacroManager()
{
    for (int i = 0; i < numMacros; ++i)
        customMacroNames.add ({});
}

void MacroManager::setCustomMacroName (int macroIndex, const juce::String& name)
{
    if (! juce::isPositiveAndBelow (macroIndex, numMacros))
        return;

    {
        const juce::ScopedLock sl (namesLock);
        customMacroNames.set (macroIndex, name);
    }

    // Runs after namesLock is released, so a listener may wait for another thread that needs the
    // names. An unchanged name is announced too.
    listeners.call ([this, macroIndex, &name] (Listener& l) { l.macroNameChanged (this, macroIndex, name); });
}

juce::String MacroManager::getCustomMacroName (int macroIndex) const
{
    const juce::ScopedLock sl (namesLock);
    return customMacroNames[macroIndex];
}

void MacroManager::addListener (Listener* listener)
{
    listeners.add (listener);
}

void MacroManager::removeListener (Listener* listener)
{
    listeners.remove (listener);
}
