/*
 * Runs a set of modulation targets, each a destination menu with arrows and a depth knob, for the
 * panel that owns them. Both directions begin with relink(), which decides the connection each
 * target stands for: showConnections() then copies the tree into the controls without
 * notification, and the menu and knob callbacks write to the tree if mayWrite() allows it. The
 * binding rule decides whether a target holds on to its connection and whether it may add a new
 * one when it has none to write to.
 */
#include "ui/panels/matrix/ModulationTargetControls.h"

#include "core/modulation/PyxModulationDestination.h"
#include "ui/panels/matrix/DestinationMenus.h"

ModulationTargetControls::ModulationTargetControls (MatrixTree& matrix, PyxSynth& synthesiser,
                                                    const juce::StringArray& sourceNames, juce::Component& owner,
                                                    const juce::String& namePrefix, Binding bindingRule, Names names)
    : targets ((size_t) sourceNames.size()),
      tree (matrix),
      synth (synthesiser),
      binding (bindingRule),
      namesIgnoreCase (names == Names::ignoringCase),
      destinationNames (pyx::panels::getDestinationIdNames (matrix))
{
    for (size_t i = 0; i < targets.size(); ++i)
    {
        targets[i].source = sourceNames[(int) i];
        buildTarget (targets[i], juce::String ((int) i + 1), owner, namePrefix);
    }

    for (auto* destination : tree.destinations)
        destination->addChangeListener (this);

    // The menus need their items before showConnections() can select any of them.
    refreshMenus();
    tree.addTreeListener (this);
    showConnections();
}

ModulationTargetControls::~ModulationTargetControls()
{
    tree.removeTreeListener (this);

    for (auto* destination : tree.destinations)
        destination->removeChangeListener (this);

    // The destinations and menus hold plain pointers to this object, so it signs off from them
    // before its members go.
    for (auto& target : targets)
        target.menu->removeMouseListener (this);
}

void ModulationTargetControls::buildTarget (Target& target, const juce::String& number, juce::Component& owner,
                                            const juce::String& prefix)
{
    target.menu = std::make_unique<juce::ComboBox> (prefix + "ComboBox" + number);
    target.menu->setTextWhenNothingSelected (pyx::panels::noDestinationText);
    target.menu->addMouseListener (this, false);
    target.menu->addListener (this);
    owner.addAndMakeVisible (*target.menu);

    target.arrows = std::make_unique<NavigationArrowsComp> (target.menu.get());
    target.arrows->setName (prefix + "ComboBoxArrows" + number);
    owner.addAndMakeVisible (*target.arrows);

    target.depth = std::make_unique<PercentageSlider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    // The knob works in the stored unit, 0 to 1, so values pass to and from the connection without
    // scaling.
    target.depth->setRange (0.0, 1.0, 0.0);
    target.depth->setName (prefix + "SendKnob" + number);
    target.depth->addListener (this);
    target.depth->setPopupDisplayEnabled (true, false, &owner, 2000);
    target.depth->setTextValueSuffix ("%");
    owner.addAndMakeVisible (*target.depth);
}

void ModulationTargetControls::refreshMenus()
{
    for (auto& target : targets)
        pyx::panels::refreshDestinationMenu (*target.menu, tree, synth);
}

void ModulationTargetControls::relink()
{
    juce::ValueTree bound;

    for (auto& target : targets)
    {
        // Under the kept rule a connection still in the tree is replaced only if it no longer
        // carries the target's source and the search finds something better. Otherwise the search
        // result is taken as it is, even when invalid, which leaves the target unbound.
        const auto keeps = binding == Binding::kept && isInTree (target.connection);

        if (! (keeps && ownsConnection (target)))
        {
            const auto found = pyx::panels::findConnectionFor (tree, target.source, bound, namesIgnoreCase);

            if (found.isValid() || ! keeps)
                target.connection = found;
        }

        // The next target's search skips this connection, so two neighbouring targets with the
        // same source do not both settle on its first one.
        bound = target.connection;
    }
}

bool ModulationTargetControls::isInTree (const juce::ValueTree& connection) const
{
    return connection.isValid() && tree.getTree().indexOf (connection) >= 0;
}

bool ModulationTargetControls::isFromSource (const juce::ValueTree& connection, const Target& target) const
{
    const auto source = connection[matrixslot::source].toString();
    return namesIgnoreCase ? source.equalsIgnoreCase (target.source) : source == target.source;
}

bool ModulationTargetControls::ownsConnection (const Target& target) const
{
    return isInTree (target.connection) && isFromSource (target.connection, target);
}

bool ModulationTargetControls::mayWrite (const Target& target) const
{
    // A free slot may be claimed, but one that now names another source may not, even if the
    // target is still bound to it.
    return ownsConnection (target) || (isInTree (target.connection) && target.connection[matrixslot::source].toString().isEmpty());
}

void ModulationTargetControls::appendConnection (const Target& target, const juce::String& dest, float depth)
{
    // The index one past the last child stands for a new connection at the end. The tree's
    // callbacks then lead back to relink(), which can find it by its source.
    tree.setConnection (tree.getTree().getNumChildren(), target.source, dest, depth);
}

void ModulationTargetControls::showConnections()
{
    relink();

    for (auto& target : targets)
    {
        if (! target.connection.isValid())
            continue;

        const auto ours = isFromSource (target.connection, target);
        const auto dest = target.connection[matrixslot::dest].toString();
        // A free slot shows no destination, whatever dest it still holds.
        target.menu->setSelectedId (ours ? pyx::panels::itemIdForDestination (destinationNames, dest, namesIgnoreCase)
                                         : ModulationTargetMenu::noDestinationId,
                                    juce::dontSendNotification);

        // On a free slot the knob stays where the user left it instead of jumping to the slot's
        // depth.
        if (ours)
            target.depth->setValue ((double) (float) target.connection.getProperty (matrixslot::depth, 1.0),
                                    juce::dontSendNotification);
    }
}

void ModulationTargetControls::comboBoxChanged (juce::ComboBox* box)
{
    for (auto& target : targets)
    {
        if (box != target.menu.get())
            continue;

        // The tree may have changed since the controls were last shown, and the check and the
        // index below need the current connection.
        relink();
        const auto& connection = target.connection;
        const auto dest = pyx::panels::destinationForItemId (destinationNames, box->getSelectedId());

        // Writing the source name is what claims a free slot, and the depth already stored there
        // is kept. If the knob was first turned to 0.4 on a free slot, the destination chosen
        // afterwards starts with 0.4.
        if (mayWrite (target))
            tree.setConnection (tree.getTree().indexOf (connection), target.source, dest,
                                (float) connection.getProperty (matrixslot::depth, 1.0));
        else if (binding == Binding::kept)
            appendConnection (target, dest, 1.0f);
        else
            box->setSelectedId (ModulationTargetMenu::noDestinationId, juce::dontSendNotification);
    }
}

void ModulationTargetControls::sliderValueChanged (juce::Slider* slider)
{
    for (auto& target : targets)
    {
        if (slider != target.depth.get())
            continue;

        relink();
        const auto depth = (float) slider->getValue();

        // Only the depth is written here, so turning the knob on a free slot does not yet claim it
        // for the source.
        if (mayWrite (target))
            tree.setSlotProperty (target.connection, matrixslot::depth, (double) depth);
        else if (binding == Binding::kept)
            appendConnection (target, "none", depth);
    }
}

void ModulationTargetControls::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == matrixslot::source || property == matrixslot::dest || property == matrixslot::depth)
        followTree();
}

void ModulationTargetControls::followTree()
{
    // On the message thread the controls follow at once; from any other thread the work is only
    // requested, since components must not be touched there.
    if (juce::MessageManager::existsAndIsCurrentThread())
        showConnections();
    else
        followFromOtherThread.request();
}
