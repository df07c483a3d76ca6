#pragma once

#include <juce_core/juce_core.h>

// The first child of parent whose tag is tag, compared ignoring case, or null.
// States and presets written by older versions differ in the case of tags.
inline const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}
