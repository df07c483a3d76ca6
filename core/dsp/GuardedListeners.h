#pragma once

#include <juce_core/juce_core.h>

// A listener list that two threads use: a state read on the host's thread
// calls it while the message thread adds and removes editors. Calls run under
// the list's lock, the last registered listener first; a listener removed
// during a call is skipped, one added is not called until the next. Removing
// a listener waits for a call already running on another thread, so a
// listener that removes itself before it is destroyed is never called after.
// Listeners called here must not wait for another thread that may call the
// list.
template <typename Listener>
using GuardedListeners = juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>>;
