#include "ui/controls/dialogs/DialogBackdrop.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

namespace
{
// The shadow's softness and drop at UI scale 1.
constexpr int shadowRadius = 18, shadowDrop = 5;
constexpr float shadowAlpha = 0.7f;

float uiScaleOf (juce::Component& component)
{
    if (auto* look = dynamic_cast<PyxLookAndFeel*> (&component.getLookAndFeel()))
        return look->uiScale;

    return 1.0f;
}
} // namespace

DialogBackdrop::DialogBackdrop (juce::Component& dialogToFollow, juce::Component* shadowCaster)
    : dialog (dialogToFollow),
      shadowed (shadowCaster != nullptr ? *shadowCaster : dialogToFollow)
{
    setInterceptsMouseClicks (true, false);
    setVisible (false);
    dialog.addComponentListener (this);

    if (&shadowed != &dialog)
        shadowed.addComponentListener (this);
}

DialogBackdrop::~DialogBackdrop()
{
    dialog.removeComponentListener (this);
    shadowed.removeComponentListener (this);
    watchParent (nullptr);

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

juce::Rectangle<int> DialogBackdrop::getDialogArea() const
{
    if (auto* parent = getParentComponent(); parent != nullptr && dialog.getParentComponent() == parent)
        return getLocalArea (&shadowed, shadowed.getLocalBounds());

    return {};
}

void DialogBackdrop::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (dimAlpha));

    if (const auto area = getDialogArea(); ! area.isEmpty())
    {
        const auto scale = uiScaleOf (*this);
        const juce::DropShadow shadow (juce::Colours::black.withAlpha (shadowAlpha),
                                       juce::roundToInt ((float) shadowRadius * scale),
                                       { 0, juce::roundToInt ((float) shadowDrop * scale) });
        shadow.drawForRectangle (g, area);
    }
}

void DialogBackdrop::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

void DialogBackdrop::componentVisibilityChanged (juce::Component&)
{
    follow();
}

void DialogBackdrop::componentMovedOrResized (juce::Component&, bool, bool)
{
    repaint();
}

void DialogBackdrop::componentParentHierarchyChanged (juce::Component&)
{
    follow();
}

void DialogBackdrop::componentChildrenChanged (juce::Component& component)
{
    if (&component == watchedParent.getComponent())
        follow();
}

void DialogBackdrop::watchParent (juce::Component* parent)
{
    if (parent == watchedParent.getComponent())
        return;

    if (auto* old = watchedParent.getComponent())
        old->removeComponentListener (this);

    watchedParent = parent;

    if (parent != nullptr)
        parent->addComponentListener (this);
}

// Shown exactly while the dialog is, in the dialog's parent and right behind it.
void DialogBackdrop::follow()
{
    auto* parent = dialog.getParentComponent();
    watchParent (parent);

    if (parent == nullptr || ! dialog.isVisible())
    {
        setVisible (false);
        return;
    }

    if (getParentComponent() != parent)
        parent->addChildComponent (this);

    setBounds (parent->getLocalBounds());

    if (const auto at = parent->getIndexOfChildComponent (&dialog); parent->getChildComponent (at - 1) != this)
        toBehind (&dialog);

    if (! isVisible())
    {
        setVisible (true);
        repaint();
    }
}
