/*
 * Ties one destination box to the connection of a named source. Tree changes end in
 * updateFromMatrix(), which looks the connection up again and selects its item silently; a choice
 * in the box goes the other way and is written with the source's name, which claims a free slot.
 */
#include "ui/panels/matrix/ModulationComboboxAttachement.h"

#include "ui/panels/PanelControls.h"
#include "ui/panels/matrix/DestinationMenus.h"

ModulationComboboxAttachement::ModulationComboboxAttachement (MatrixTree& t, const juce::String& source,
                                                              juce::ComboBox& box)
    : tree (t),
      sourceName (source),
      comboBox (&box),
      destinationNames (pyx::panels::getDestinationIdNames (t))
{
    box.addListener (this);
    tree.addTreeListener (this);
    updateFromMatrix();
}

ModulationComboboxAttachement::~ModulationComboboxAttachement()
{
    // The box belongs to the panel and may already be gone, which the safe pointer reports as
    // null.
    if (auto* box = comboBox.getComponent())
        box->removeListener (this);

    tree.removeTreeListener (this);
    cancelPendingUpdate();
}

void ModulationComboboxAttachement::relink()
{
    // Without a connection of its own or a free one the attachment is
    // unbound rather than left on a slot another source has taken.
    connection = pyx::panels::findConnectionFor (tree, sourceName);
}

void ModulationComboboxAttachement::updateFromMatrix()
{
    relink();
    auto* box = comboBox.getComponent();

    if (box == nullptr || ! connection.isValid())
        return;

    // A free slot may still hold a destination, but it is not this source's, so nothing is
    // selected for it.
    const auto ours = connection[matrixslot::source].toString() == sourceName;
    box->setSelectedId (ours ? pyx::panels::itemIdForDestination (destinationNames, connection[matrixslot::dest].toString())
                             : 0,
                        juce::dontSendNotification);
}

void ModulationComboboxAttachement::comboBoxChanged (juce::ComboBox* box)
{
    if (box != comboBox.getComponent())
        return;

    // Slots may have changed hands since the last update, so the link is renewed before writing.
    relink();

    if (! connection.isValid())
    {
        box->setSelectedId (0, juce::dontSendNotification);
        return;
    }

    // The connection's present depth is passed back in, so choosing a destination keeps it.
    tree.setConnection (tree.getTree().indexOf (connection), sourceName,
                        pyx::panels::destinationForItemId (destinationNames, box->getSelectedId()),
                        (float) connection.getProperty (matrixslot::depth, 1.0));
}

void ModulationComboboxAttachement::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Any connection's change counts, not just the bound one's, because a new source elsewhere can
    // change which slot comes first.
    if (property == matrixslot::source || property == matrixslot::dest || property == matrixslot::depth)
        followTree();
}

void ModulationComboboxAttachement::followTree()
{
    pyx::panels::followOnMessageThread (*this, [this] { updateFromMatrix(); });
}
