#pragma once

#include <juce_core/juce_core.h>

// Stored states and preset files name their elements in any letter case: the
// first child whose tag matches, ignoring case, or nullptr.
inline const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}
