/*
 * Works out how large the editor may be and where its window may lie, in whole pixels. A window is
 * judged by its outer rectangle, the system's border included: the border is added before the
 * rectangle is clamped to the user area and taken off again before the window is moved. The frame
 * measured round a component is what the scale calculation subtracts from the user area.
 */
#include "ui/editor/WindowPlacement.h"

namespace pyx::window
{
// The tighter direction decides. A 1000 x 800 area with a frame taking 20 x 60 and a design of 800
// x 600 gives 122 percent across and 123 down, so the result is 122.
int largestFittingPercent (juce::Rectangle<int> userArea, juce::BorderSize<int> frame, int designWidth,
                           int designHeight)
{
    // An area smaller than the frame counts as no room and gives 0; a design size of 0 is taken as
    // 1 to avoid dividing by zero.
    const auto fitting = [] (int room, int design) { return juce::jmax (0, room) * 100 / juce::jmax (1, design); };
    return juce::jmin (fitting (userArea.getWidth() - frame.getLeftAndRight(), designWidth),
                       fitting (userArea.getHeight() - frame.getTopAndBottom(), designHeight));
}

juce::Rectangle<int> keptInside (juce::Rectangle<int> window, juce::Rectangle<int> userArea)
{
    // The inner jmax keeps the upper limit from falling below the lower one, which jlimit
    // requires, when the window is wider than the area. Otherwise a window 300 wide at x 900 in an
    // area from 0 to 1000 moves to 700.
    const auto x = juce::jlimit (userArea.getX(), juce::jmax (userArea.getX(), userArea.getRight() - window.getWidth()),
                                 window.getX());
    const auto y = juce::jlimit (userArea.getY(), juce::jmax (userArea.getY(), userArea.getBottom() - window.getHeight()),
                                 window.getY());
    return window.withPosition (x, y);
}

namespace
{
juce::BorderSize<int> systemBorderOf (const juce::Component& window)
{
    // A component without a native peer, or one whose peer does not know its frame size yet,
    // counts as having no border.
    if (auto* peer = window.getPeer())
        if (const auto border = peer->getFrameSizeIfPresent())
            return *border;

    return {};
}
} // namespace

void keepOnItsDisplay (juce::Component& window)
{
    if (! window.isOnDesktop())
        return;

    const auto border = systemBorderOf (window);
    const auto outer = border.addedTo (window.getScreenBounds());

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (outer))
        if (const auto placed = keptInside (outer, display->userArea); placed != outer)
        {
            // The position set here is that of the content, so the border is taken off the placed
            // outer rectangle first.
            window.setTopLeftPosition (border.subtractedFrom (placed).getPosition());
            window.repaint();
        }
}

juce::BorderSize<int> frameAround (const juce::Component& component)
{
    const auto* window = component.getTopLevelComponent();

    if (window == &component)
        return {};

    const auto inner = window->getLocalArea (&component, component.getLocalBounds());
    // BorderSize takes its parts in the order top, left, bottom, right.
    const juce::BorderSize<int> parts (inner.getY(), inner.getX(), window->getHeight() - inner.getBottom(),
                                       window->getWidth() - inner.getRight());
    return parts.addedTo (systemBorderOf (*window));
}
} // namespace pyx::window
