/*
 * Builds a tab whose text is drawn by a child button, with room beside it for a parameter's
 * switch. The child takes no mouse clicks, so presses land on the tab, and buttonStateChanged
 * copies the tab's toggle state to the child. For a draggable tab, mouseDown arms the dragger and
 * clears dragStarted; mouseDrag then moves the tab and, at the first real movement, starts the
 * drag-and-drop operation.
 */
#include "ui/effects/display/PyxLcdTabBarButton.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/panels/PanelControls.h"

PyxLcdTabBarButton::PyxLcdTabBarButton (const juce::String& name, juce::TabbedButtonBar& ownerBar,
                                        PluginParameter* parameter, bool isDraggable)
    : juce::TabBarButton (name, ownerBar),
      textButton (name, {}),
      draggable (isDraggable)
{
    setTriggeredOnMouseDown (true);
    textButton.getProperties().set ("textOnColourID", juce::String ((int) PyxLookAndFeel::lcdTabsTextOnColourId));
    textButton.getProperties().set ("textOffColourID", juce::String ((int) PyxLookAndFeel::lcdTabsTextOffColourId));
    textButton.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (textButton);
    addSwitch (parameter);
}

PyxLcdTabBarButton::~PyxLcdTabBarButton()
{
    onOffButton.reset();
}

void PyxLcdTabBarButton::setTabText (const juce::String& newText)
{
    textButton.setButtonText (newText);
}

void PyxLcdTabBarButton::addSwitch (PluginParameter* parameter)
{
    // Without a parameter onOffButton stays null and the caption is never added, so callers of
    // getSwitch must expect null.
    if (parameter == nullptr)
        return;

    // The name is settled once, from the bar's orientation at construction; any orientation but
    // the bottom one gives "lcdOnOffTop".
    const auto atBottom = getTabbedButtonBar().getOrientation() == juce::TabbedButtonBar::TabsAtBottom;
    const juce::String name (atBottom ? "lcdOnOffBottom" : "lcdOnOffTop");
    onOffButton = pyx::panels::makeSwitch (name, parameter, nullptr, *this);

    switchCaption.setName (name + "Caption");
    switchCaption.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (switchCaption);
}

void PyxLcdTabBarButton::resized()
{
    const auto area = getLocalBounds();
    const auto w = area.getWidth(), h = area.getHeight();
    // Halves round down and the switch area takes the remainder: a tab 25 high at the top gives
    // the switch rows 0 to 12 and the text the 12 rows below, with no gap.
    const auto halfH = juce::jmin (h / 2, h), halfW = juce::jmin (w / 2, w);
    juce::Rectangle<int> textArea, onOff;

    switch (getTabbedButtonBar().getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:    textArea = { 0, h - halfH, w, halfH }; onOff = { 0, 0, w, h - halfH }; break;
        case juce::TabbedButtonBar::TabsAtBottom: textArea = { 0, 0, w, halfH };         onOff = { 0, halfH, w, h - halfH }; break;
        case juce::TabbedButtonBar::TabsAtLeft:   textArea = { w - halfW, 0, halfW, h }; onOff = { 0, 0, w - halfW, h }; break;
        case juce::TabbedButtonBar::TabsAtRight:  textArea = { 0, 0, halfW, h };         onOff = { halfW, 0, w - halfW, h }; break;
    }

    textButton.setBounds (textArea);

    // Only empty bounds are filled, so a place given to the switch elsewhere survives a resize.
    // While the tab has no size the area is empty too, and the next resize tries again.
    if (onOffButton != nullptr && onOffButton->getBounds().isEmpty())
        onOffButton->setBounds (onOff);
}

int PyxLcdTabBarButton::getBestTabLength (int depth)
{
    // A depth of 25 gives a length of 36, however many tabs the bar has.
    if (draggable)
        return juce::roundToInt ((float) depth * 1.44f);

    auto& bar = getTabbedButtonBar();
    // The division drops the remainder: 4 tabs in a width of 326 get 81 each and leave 2 pixels.
    // The test for tabs avoids a division by zero.
    return bar.getNumTabs() > 0 ? bar.getWidth() / bar.getNumTabs() : depth;
}

void PyxLcdTabBarButton::buttonStateChanged()
{
    juce::TabBarButton::buttonStateChanged();
    textButton.setToggleState (getToggleState(), juce::dontSendNotification);
}

void PyxLcdTabBarButton::mouseDown (const juce::MouseEvent& e)
{
    // Read before the base class handles the press: the tab triggers on mouse down, so afterwards
    // the state would be on even for a tab this very press has chosen.
    const auto wasCurrent = getToggleState();
    juce::TabBarButton::mouseDown (e);

    if (wasCurrent && ! e.mods.isPopupMenu() && onClickWhileCurrent != nullptr)
        onClickWhileCurrent();

    if (! draggable)
        return;

    dragStarted = false;
    dragger.startDraggingComponent (this, e);
    // Requiring the full height and width to stay visible on all four sides keeps the tab wholly
    // inside its parent. Set at each press, since the size may have changed.
    constrainer.setMinimumOnscreenAmounts (getHeight(), getWidth(), getHeight(), getWidth());
}

void PyxLcdTabBarButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! draggable)
        return;

    dragger.dragComponent (this, e, &constrainer);

    // The tab has already moved by now; this only keeps a tiny movement, or a second drag event of
    // the same press, from starting another operation.
    if (! e.mouseWasDraggedSinceMouseDown() || dragStarted)
        return;

    toFront (true);
    dragStarted = true;

    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        // A valid image must be passed, because JUCE would otherwise drag a snapshot of the tab.
        // The description sent along is the component name, which setTabText does not change.
        juce::Image transparent (juce::Image::ARGB, 1, 1, true);
        container->startDragging (getName(), this, juce::ScaledImage (transparent, 1.0), false);
    }
}
