#include "ui/controls/lookandfeel/OrvaneLookAndFeel.h"

#include "support/DesktopWindow.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// A window that keeps the union of the areas it was asked to paint.
struct PaintedArea : public juce::Component
{
    PaintedArea() { setOpaque (true); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::darkgrey);
        painted = painted.getUnion (g.getClipBounds());
    }

    juce::Rectangle<int> painted;
};

// A menu chosen from is deleted while still shown. Under X11 the expose that
// this causes below would wait in the display's queue for the next event from
// the server, which no test sends: only the look's own repaint reaches the
// window below.
TEST (MenuWindowRepaintTest, WhatAMenuWindowCoveredIsRepaintedWhenItIsDeleted)
{
    PaintedArea below;
    below.setBounds (100, 100, 400, 300);
    const pyx::test::DesktopWindow belowShown (below);

    OrvaneLookAndFeel look;
    auto menu = std::make_unique<juce::Component>();
    menu->setLookAndFeel (&look);
    look.preparePopupMenuWindow (*menu);
    menu->setBounds (150, 180, 120, 80);
    menu->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    menu->setVisible (true);
    pyx::test::runMessageLoopFor (200);

    below.painted = {};
    menu->setLookAndFeel (nullptr);
    menu.reset();
    pyx::test::runMessageLoopFor (200);

    EXPECT_TRUE (below.painted.contains ({ 50, 80, 120, 80 })) << below.painted.toString();
}
} // namespace
