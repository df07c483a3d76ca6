#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Telling the user, without a modal loop, that something they asked for
// failed (a save, an impulse that would not load). Owners hold one as a
// replaceable member, so tests can hear the report. Message thread.
namespace pyx::dialogs
{
using FailureReport = std::function<void (const juce::String& title, const juce::String& message)>;

// A warning alert window, shown asynchronously.
void warnInAlert (const juce::String& title, const juce::String& message);
} // namespace pyx::dialogs
