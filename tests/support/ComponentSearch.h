#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::test
{
// The first component named name below parent (depth first, parent's own
// children first) that is a Type, or null.
template <typename Type = juce::Component>
Type* findNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && child->getName() == name)
            return typed;

    for (auto* child : parent.getChildren())
        if (auto* found = findNamed<Type> (*child, name))
            return found;

    return nullptr;
}
} // namespace pyx::test
