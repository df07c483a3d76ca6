#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours of the Default skin's visual language: a dark, low-glare panel,
// one accent for values and on-states, one for modulation. The skin image
// generator draws with them, and controls without a skin image fall back to
// them so they stay visible.
namespace pyx::palette
{
inline const juce::Colour panel       { 0xff1b1f24 };
inline const juce::Colour panelRaised { 0xff262b32 };
inline const juce::Colour panelEdge   { 0xff3a414b };
inline const juce::Colour recess      { 0xff121518 };
inline const juce::Colour text        { 0xffc9ced6 };
inline const juce::Colour textDim     { 0xff7d8591 };
inline const juce::Colour accent      { 0xff4fb3c8 };
inline const juce::Colour modulation  { 0xffe0944a };
} // namespace pyx::palette
