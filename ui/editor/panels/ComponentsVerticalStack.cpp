/*
 * Lays out the visible panels from the bottom edge upwards and switches between one panel and all
 * of them. The panels' own visibility drives everything: a change in one reaches the stack as a
 * listener callback, which shows or hides the stack and lays it out again. The remembered panel
 * doubles as the view's state: null means the one-panel view, set means the view of all panels
 * with the panel to return to.
 */
#include "ui/editor/panels/ComponentsVerticalStack.h"

#include <cmath>

ComponentsVerticalStack::ComponentsVerticalStack()
{
    for (auto* background : { &allPanelsBackground, &onePanelBackground })
    {
        background->setImagePlacement (juce::RectanglePlacement::stretchToFit);
        addChildComponent (background);
    }

    addAndMakeVisible (showAllButton);
    showAllButton.addListener (this);
    // Clicks on the stack's bare area pass through to what lies behind, while its panels and
    // button still receive theirs.
    setInterceptsMouseClicks (false, true);
}

ComponentsVerticalStack::~ComponentsVerticalStack()
{
    showAllButton.removeListener (this);
}

// The fraction is added together with the panel because resized looks both up by the same index.
// The caller keeps ownership; the stack holds only a safe pointer, which turns null when the panel
// is deleted.
void ComponentsVerticalStack::addPanel (juce::Component* panel)
{
    panels.add (panel);
    heightFractions.add (panelHeightFraction);
    addChildComponent (panel);
    panel->addComponentListener (this);
    panel->setVisible (false);
    resized();
}

// Bottom-up: the last panel sits on the bottom edge, the others above it,
// spread by an equal gap.
void ComponentsVerticalStack::resized()
{
    if (panels.isEmpty())
        return;

    const auto height = getHeight();
    const auto heightOf = [&] (int i) {
        return i < heightFractions.size() ? (int) std::nearbyint (heightFractions[i] * (float) height) : 0;
    };

    int sum = 0, visible = 0;

    for (int i = panels.size(); --i >= 0;)
    {
        if (auto* panel = panels[i].getComponent(); panel != nullptr && panel->isVisible())
        {
            sum += heightOf (i);
            ++visible;
        }
    }

    // The space left over is shared between the panels. At a height of 500 two panels of 241 leave
    // a gap of 18, so the lower one starts at 259 and the upper one at 0. A single panel has no
    // gap and sits on the bottom edge.
    const auto gap = visible >= 2 ? (height - sum) / (visible - 1) : 0;
    auto y = height;

    for (int i = panels.size(); --i >= 0;)
    {
        if (auto* panel = panels[i].getComponent(); panel != nullptr && panel->isVisible())
        {
            y -= heightOf (i);
            panel->setBounds (0, y, getWidth(), heightOf (i));
            y -= gap;
        }
    }

    // The large background needs every added panel to be visible; a hidden or deleted one brings
    // back the small background.
    allPanelsBackground.setVisible (visible == panels.size());
    onePanelBackground.setVisible (visible != panels.size());
}

void ComponentsVerticalStack::visibilityChanged()
{
    if (! isVisible())
        return;

    // Panels are added after the button and would otherwise cover it.
    showAllButton.toFront (false);
    resized();
}

// The remembered panel of the show-all view stays on through the switch.
void ComponentsVerticalStack::showPanel (int index)
{
    allPanelsBackground.setVisible (false);
    onePanelBackground.setVisible (true);

    // Hiding the remembered panel too would leave none visible for a moment, and
    // componentVisibilityChanged would then hide the whole stack and forget the panel.
    for (auto& panel : panels)
        if (panel != nullptr && panel.getComponent() != rememberedPanel.getComponent())
            panel->setVisible (false);

    // As an unsigned number -1 becomes very large, so one comparison rejects both negative and too
    // large indices.
    if ((unsigned int) index < (unsigned int) panels.size())
        if (auto* panel = panels[index].getComponent())
            panel->setVisible (true);

    resized();
}

void ComponentsVerticalStack::buttonClicked (juce::Button* button)
{
    if (button != &showAllButton)
        return;

    if (rememberedPanel == nullptr)
    {
        showAllPanels();
        return;
    }

    // The remembered panel is cleared only afterwards, because showPanel reads it to know which
    // panel to leave on.
    showPanel (indexOf (rememberedPanel.getComponent()));
    rememberedPanel = nullptr;
}

void ComponentsVerticalStack::showAllPanels()
{
    // Has to run before the panels are all made visible, or the last one would always be
    // remembered. If several are visible already, the last in the list wins.
    for (auto& panel : panels)
        if (panel != nullptr && panel->isVisible())
            rememberedPanel = panel.getComponent();

    allPanelsBackground.setVisible (true);
    onePanelBackground.setVisible (false);

    for (auto& panel : panels)
        if (panel != nullptr)
            panel->setVisible (true);

    resized();
}

int ComponentsVerticalStack::indexOf (juce::Component* panel) const
{
    for (int i = 0; i < panels.size(); ++i)
        if (panels[i].getComponent() == panel)
            return i;

    return -1;
}

// Runs for each single change, also for those the stack makes itself while switching views.
void ComponentsVerticalStack::componentVisibilityChanged (juce::Component&)
{
    auto anyVisible = false;

    for (auto& panel : panels)
        anyVisible = anyVisible || (panel != nullptr && panel->isVisible());

    setVisible (anyVisible);

    // Setting the visibility lays the stack out only when it actually changes, so a stack already
    // on screen needs this call. Once no panel is left, the memory is cleared and the next opening
    // starts in the one-panel view.
    if (anyVisible)
        resized();
    else
        rememberedPanel = nullptr;
}
