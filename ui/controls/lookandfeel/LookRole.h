#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the look-and-feel needs to know about a component it draws that the
// component's class would tell: the pages above the control kit mark their
// components with a role, so the kit never includes them. A component may
// carry several roles; a role is a flag in its properties.
namespace pyx::looks
{
enum class Role
{
    multisamplerPage,  // the sample editor and the three mapper pages
    sampleEditorPage,  // the sample editor page only
    columnBrowser,     // the table browser's column view
    zoneTable,         // the multisample pages' zone table
    zoneCell,          // a zone table's editable text cell
    zoneRangeSlider,   // a zone table's range cell
    aboutVersion       // the about box's version line
};

inline juce::Identifier propertyOf (Role role)
{
    static const juce::Identifier names[] = { "lookMultisamplerPage", "lookSampleEditorPage", "lookColumnBrowser",
                                              "lookZoneTable", "lookZoneCell", "lookZoneRangeSlider",
                                              "lookAboutVersion" };
    return names[(int) role];
}

inline void setRole (juce::Component& component, Role role)
{
    component.getProperties().set (propertyOf (role), true);
}

inline bool hasRole (const juce::Component& component, Role role)
{
    return component.getProperties().contains (propertyOf (role));
}

// The component itself or any of its parents.
inline bool isWithin (const juce::Component& component, Role role)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (hasRole (*c, role))
            return true;
    return false;
}
} // namespace pyx::looks
