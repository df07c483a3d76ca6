/*
 * Checks a slot's layout at several widths and which of its two buttons notifies change listeners.
 */
#include "ui/editor/panels/PyxSlotComponent.h"

#include "support/TestProcessor.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct ChangeCounter : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

TEST (PyxSlotComponentTest, TheCloseButtonIsATenthOfTheWidthInTheTopRightCorner)
{
    pyx::test::TestProcessor processor;
    PyxSlotComponent slot ("arp", new juce::Component(), &processor.enabled);

    // The width is a tenth, with halves rounded to the even number: 95 gives 9.5 and so 10, 105
    // gives 10.5 and also 10, 415 gives 42. The left edge is the slot width minus that, such as
    // 415 - 42 = 373.
    const std::pair<int, juce::Rectangle<int>> cases[] = {
        { 95, { 85, 0, 10, 2 } }, { 105, { 95, 0, 10, 2 } }, { 415, { 373, 0, 42, 10 } }, { 7, { 6, 0, 1, 0 } },
    };

    for (const auto& [width, expected] : cases)
    {
        slot.setSize (width, 200);
        EXPECT_EQ (slot.getCloseButton().getBounds(), expected) << width;
        EXPECT_EQ (slot.getContent().getBounds(), slot.getLocalBounds());
    }

    EXPECT_EQ (slot.getCloseButton().getName(), "arpCloseButton");
    EXPECT_EQ (slot.getOnOffButton().getName(), "arpOffOnButton");
}

TEST (PyxSlotComponentTest, OnlyTheCloseButtonSendsAChangeMessage)
{
    pyx::test::TestProcessor processor;
    PyxSlotComponent slot ("qord", new juce::Component(), &processor.enabled);
    ChangeCounter counter;
    slot.addChangeListener (&counter);

    slot.getOnOffButton().getButton().triggerClick();
    pyx::test::runMessageLoopFor (30);
    EXPECT_EQ (counter.count, 0);
    // Shows that the click did arrive, so the count of 0 is not due to a lost click.
    EXPECT_FALSE (processor.enabled.getValue() > 0.5f);

    slot.getCloseButton().triggerClick();
    pyx::test::runMessageLoopFor (30);
    EXPECT_EQ (counter.count, 1);
    // The counter is destroyed before the slot, so it has to be removed first.
    slot.removeChangeListener (&counter);
}
} // namespace
