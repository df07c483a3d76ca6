/*
 * Dims everything around an open dialog and blocks clicks outside it, by laying one component over
 * the dialog's host with a hole where the dialog shows. Component callbacks from the dialog and
 * its ancestors lead to follow(), which finds the host again, renews the listeners, and shows or
 * hides the backdrop. When several dialogs share a host, their backdrops are sorted by the
 * dialogs' own stacking order. Painting and hit testing both ask for the hole's area at the time
 * of the call, so a move of the dialog only needs a repaint.
 */
#include "ui/controls/dialogs/DialogBackdrop.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <vector>

namespace
{
// The shadow's softness and drop at UI scale 1.
constexpr int shadowRadius = 18, shadowDrop = 5;
constexpr float shadowAlpha = 0.7f;

float uiScaleOf (juce::Component& component)
{
    // Under any other look and feel the shadow is drawn at scale 1.
    if (auto* look = dynamic_cast<PyxLookAndFeel*> (&component.getLookAndFeel()))
        return look->uiScale;

    return 1.0f;
}
} // namespace

// The dialog and the shadow caster are held by reference and used again in the destructor, so both
// must outlive the backdrop. It starts hidden and appears only through follow().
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
    watchAncestorsUpTo (nullptr);

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

juce::Rectangle<int> DialogBackdrop::getDialogArea() const
{
    // Without a parent that contains the shadowed component there is no common coordinate space,
    // so the area is empty: the whole backdrop is then dimmed, casts no shadow and takes every
    // click.
    if (auto* parent = getParentComponent(); parent != nullptr && parent->isParentOf (&shadowed))
        return getLocalArea (&shadowed, shadowed.getLocalBounds());

    return {};
}

void DialogBackdrop::paint (juce::Graphics& g)
{
    const auto hole = getDialogArea();
    // This has to come before the fill and the shadow, so that neither is drawn over the dialog.
    // At scale 2 the shadow has a radius of 36 and a drop of 10.
    g.excludeClipRegion (hole);
    g.fillAll (juce::Colours::black.withAlpha (dimAlpha));

    if (! hole.isEmpty())
    {
        const auto scale = uiScaleOf (*this);
        const juce::DropShadow shadow (juce::Colours::black.withAlpha (shadowAlpha),
                                       juce::roundToInt ((float) shadowRadius * scale),
                                       { 0, juce::roundToInt ((float) shadowDrop * scale) });
        shadow.drawForRectangle (g, hole);
    }
}

// Clicks in the hole reach the dialog beneath.
bool DialogBackdrop::hitTest (int x, int y)
{
    return ! getDialogArea().contains (x, y);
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

void DialogBackdrop::componentChildrenChanged (juce::Component&)
{
    follow();
}

// The editor holding the dialog, else the dialog's outermost parent.
juce::Component* DialogBackdrop::findHost() const
{
    if (auto* editor = dialog.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor;

    auto* host = dialog.getParentComponent();

    while (host != nullptr && host->getParentComponent() != nullptr)
        host = host->getParentComponent();

    return host;
}

bool DialogBackdrop::isDialogOpenIn (const juce::Component& host) const
{
    // A hidden ancestor closes the dialog as much as its own flag does. The host's own visibility
    // is not tested.
    for (auto* c = &dialog; c != nullptr && c != &host; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    return true;
}

// The child indices from the host down to the dialog: the dialogs' order on screen.
juce::Array<int> DialogBackdrop::pathOfTheDialogIn (const juce::Component& host) const
{
    juce::Array<int> path;

    // The walk goes upwards, so each index is put at the front. A dialog that is child 2 of a
    // panel that is child 4 of the host gives 4, 2.
    for (auto* c = &dialog; c != nullptr && c != &host; c = c->getParentComponent())
        if (auto* parent = c->getParentComponent())
            path.insert (0, parent->getIndexOfChildComponent (c));

    return path;
}

// Whether the host's backdrops lie in the given order, each in front of every
// other child but those kept always on top.
static bool areInOrder (juce::Component& host, const std::vector<DialogBackdrop*>& backdrops)
{
    auto previous = -1;

    for (auto* backdrop : backdrops)
    {
        const auto at = host.getIndexOfChildComponent (backdrop);

        if (at < previous)
            return false;

        previous = at;
    }

    // With no backdrops the start lies past the last child, and the check passes.
    const auto firstBackdrop = backdrops.empty() ? host.getNumChildComponents()
                                                 : host.getIndexOfChildComponent (backdrops.front());

    for (auto i = firstBackdrop + 1; i < host.getNumChildComponents(); ++i)
    {
        auto* child = host.getChildComponent (i);

        if (dynamic_cast<DialogBackdrop*> (child) == nullptr && ! child->isAlwaysOnTop())
            return false;
    }

    return true;
}

// The host's backdrops in front of its other children, in their dialogs' order.
void DialogBackdrop::orderBackdropsOf (juce::Component& host)
{
    static bool ordering = false; // the moves below call back into every backdrop's follow

    if (ordering)
        return;

    std::vector<std::pair<juce::Array<int>, DialogBackdrop*>> paths;

    for (auto* child : host.getChildren())
        if (auto* backdrop = dynamic_cast<DialogBackdrop*> (child))
            paths.emplace_back (backdrop->pathOfTheDialogIn (host), backdrop);

    // Lexicographic order puts 4 before 4, 2 and both before 5, so a dialog nested in another
    // sorts in front of it.
    std::stable_sort (paths.begin(), paths.end(), [] (const auto& a, const auto& b) {
        return std::lexicographical_compare (a.first.begin(), a.first.end(), b.first.begin(), b.first.end());
    });

    std::vector<DialogBackdrop*> backdrops;

    for (auto& path : paths)
        backdrops.push_back (path.second);

    // Leaving early when nothing has to move avoids needless child-order callbacks.
    if (areInOrder (host, backdrops))
        return;

    const juce::ScopedValueSetter<bool> guard (ordering, true);

    // Each one goes in front of those before it, so the last ends up topmost; false leaves the
    // keyboard focus alone.
    for (auto* backdrop : backdrops)
        backdrop->toFront (false);
}

void DialogBackdrop::watchAncestorsUpTo (juce::Component* host)
{
    // An ancestor deleted in the meantime yields null here and is skipped.
    for (auto& c : watched)
        if (auto* component = c.getComponent())
            component->removeComponentListener (this);

    watched.clear();

    if (host == nullptr)
        return;

    for (auto* c = dialog.getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        c->addComponentListener (this);
        watched.add (c);

        if (c == host)
            break;
    }
}

// Shown exactly while the dialog is open, over the whole host, in front of
// everything but later dialogs' backdrops.
void DialogBackdrop::follow()
{
    auto* host = findHost();
    // This comes before the early return so that a hidden backdrop still hears when an ancestor is
    // shown or moved to another parent.
    watchAncestorsUpTo (host);

    if (host == nullptr || ! isDialogOpenIn (*host))
    {
        setVisible (false);
        return;
    }

    // Added without being shown, so that it gets its bounds and order before it becomes visible.
    if (getParentComponent() != host)
        host->addChildComponent (this);

    setBounds (host->getLocalBounds());

    orderBackdropsOf (*host);

    setVisible (true);
    repaint();
}
