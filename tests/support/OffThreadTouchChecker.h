#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace pyx::test
{
// Watches a component and everything inside it, children added later
// included, and records each touch that comes from a thread other than the
// message thread: a repaint or an invalidated picture (every text, value,
// bounds or visibility change of a component asks for one), a move or resize,
// a visibility, name, children or parent change.
//
// Every watched component gets a recording cached image that paints it as
// usual (without buffering); the components keep it, so they may outlive the
// checker. Made and destroyed on the message thread.
class OffThreadTouchChecker : private juce::ComponentListener
{
public:
    explicit OffThreadTouchChecker (juce::Component& root);
    ~OffThreadTouchChecker() override;

    // How many touches came from another thread, and what the first were.
    int getOffThreadTouches() const;
    juce::String describeTouches() const;

    struct Record;

private:
    void watch (juce::Component& component);
    void touched (juce::Component& component, const char* what);

    void componentMovedOrResized (juce::Component&, bool, bool) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentChildrenChanged (juce::Component&) override;
    void componentNameChanged (juce::Component&) override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    std::shared_ptr<Record> record;
};
} // namespace pyx::test
