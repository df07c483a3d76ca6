/*
 * Shows one matrix connection as a row of controls and writes edits back to it. A user's edit goes
 * through the tree's setSlotProperty(); the resulting property change comes back through the
 * ValueTree listener to showProperty(), which sets the control without notification, so the round
 * trip ends there. The source also decides which destinations can be picked, so a source change
 * and a menu rebuild both pass through updateEnvelopeGainItems(). Changes to the destinations
 * themselves arrive as change messages and rebuild the menu.
 */
#include "ui/panels/matrix/MatrixSlotComp.h"

#include "core/modulation/PyxModulationDestination.h"
#include "core/modulation/PyxModulationSource.h"
#include "ui/controls/Palette.h"
#include "ui/panels/PanelControls.h"
#include "ui/panels/matrix/DestinationMenus.h"
#include "ui/skin/LayoutApplier.h"

namespace
{
const juce::String noSourceText { "------" };
constexpr float unusedAlpha = 0.3f;

bool isEnvelopeGain (const juce::String& text)
{
    return text.endsWithIgnoreCase ("Gain (Env)");
}

void enableEnvelopeGainItems (juce::PopupMenu& menu, bool enable)
{
    // The iterator goes into submenus. Entries that only open a submenu are left alone, so a group
    // stays reachable whatever its title.
    for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
        if (auto& item = items.getItem(); item.subMenu == nullptr && isEnvelopeGain (item.text))
            item.isEnabled = enable;
}
} // namespace

MatrixSlotComp::MatrixSlotComp (MatrixTree& t, PyxSynth& s, const juce::ValueTree& c)
    : tree (t),
      synth (s),
      destinationIds (pyx::panels::getDestinationIdNames (t))
{
    // Both lists are filled in one pass, so the same index gives a source's stored ID and its
    // displayed name.
    for (auto* source : tree.sources)
    {
        sourceIds.add (source->idName);
        sourceNames.add (source->displayName);
    }

    // The destructor walks the same list to unregister, so the destinations must outlive the row.
    for (auto* destination : tree.destinations)
        destination->addChangeListener (this);

    sourceBox.setTextWhenNothingSelected (noSourceText);
    sourceBox.addItem (noSourceText, 1);

    // Item 1 is no source, so source i is item i + 2; showProperty() and comboBoxChanged() use the
    // same offset.
    for (int i = 0; i < sourceNames.size(); ++i)
        sourceBox.addItem (sourceNames[i], i + 2);

    sourceBox.addListener (this);

    for (auto* box : { &sourceBox, &destinationBox })
    {
        box->setColour (juce::ComboBox::backgroundColourId, pyx::palette::recess);
        box->setColour (juce::ComboBox::outlineColourId, pyx::palette::panelEdge);
        box->setColour (juce::ComboBox::arrowColourId, pyx::palette::textDim);
    }

    destinationBox.setTextWhenNothingSelected (pyx::panels::noDestinationText);
    destinationBox.addListener (this);
    refreshDestinationMenu();

    depth.setSliderStyle (juce::Slider::LinearHorizontal);
    depth.setTextBoxStyle (juce::Slider::TextBoxRight, true, 30, 10);
    for (auto id : { juce::Slider::backgroundColourId, juce::Slider::textBoxBackgroundColourId,
                     juce::Slider::textBoxOutlineColourId })
        depth.setColour (id, juce::Colours::transparentBlack);
    depth.setRange (0.0, 100.0, 1.0);
    depth.addListener (this);

    for (auto* toggle : { &invert, &onOff })
    {
        toggle->setClickingTogglesState (true);
        toggle->addListener (this);
    }

    for (juce::Component* child : { static_cast<juce::Component*> (&sourceBox), static_cast<juce::Component*> (&destinationBox),
                                    static_cast<juce::Component*> (&depth), static_cast<juce::Component*> (&onOff),
                                    static_cast<juce::Component*> (&invert) })
        addAndMakeVisible (child);

    // Comes last because it selects items, which must already be in both menus.
    bindConnection (c);
}

MatrixSlotComp::~MatrixSlotComp()
{
    for (auto* destination : tree.destinations)
        destination->removeChangeListener (this);

    connection.removeListener (this);
    cancelPendingUpdate();
}

void MatrixSlotComp::bindConnection (const juce::ValueTree& newConnection)
{
    // The listener belongs to this ValueTree handle, so it is taken off before the handle is
    // pointed at another connection and put back afterwards. handleAsyncUpdate() passes the row's
    // own connection in, which simply shows all its properties again.
    connection.removeListener (this);
    connection = newConnection;
    connection.addListener (this);

    sourceBox.setEnabled (! (bool) connection.getProperty (matrixslot::readonlysource, false));
    destinationBox.setEnabled (! (bool) connection.getProperty (matrixslot::readonlydestination, false));

    for (const auto& property : { matrixslot::source, matrixslot::dest, matrixslot::depth, matrixslot::invert,
                                  matrixslot::active })
        showProperty (property);
}

void MatrixSlotComp::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // The tree handle also reports changes in child trees, so anything but the bound connection
    // itself is ignored.
    if (changed == connection)
        pyx::panels::followOnMessageThread (*this, [this, &property] { showProperty (property); });
}

void MatrixSlotComp::showProperty (const juce::Identifier& property)
{
    if (property == matrixslot::source)
    {
        const auto place = sourceIds.indexOf (connection[matrixslot::source].toString());
        // An unknown or empty source shows as item 1; the first source, at place 0, is item 2.
        sourceBox.setSelectedId (place < 0 || connection[matrixslot::source].toString().isEmpty() ? 1 : place + 2,
                                 juce::dontSendNotification);
        // The displayed source has just changed, and the permitted destinations are judged from
        // its text.
        updateEnvelopeGainItems();
    }
    else if (property == matrixslot::dest)
    {
        destinationBox.setSelectedId (pyx::panels::itemIdForDestination (destinationIds, connection[matrixslot::dest].toString()),
                                      juce::dontSendNotification);
    }
    else if (property == matrixslot::depth)
    {
        // The connection stores a fraction and the slider shows percent: 0.35 appears as 35. The
        // slider snaps to whole percents, so 0.357 appears as 36, but without notification the
        // stored value stays 0.357 until the user moves the slider. A missing depth counts as
        // full.
        depth.setValue ((double) connection.getProperty (matrixslot::depth, 1.0) * 100.0, juce::dontSendNotification);
    }
    else if (property == matrixslot::invert)
    {
        invert.setToggleState ((bool) connection.getProperty (matrixslot::invert, false), juce::dontSendNotification);
    }
    else if (property == matrixslot::active)
    {
        onOff.setToggleState ((bool) connection.getProperty (matrixslot::active, true), juce::dontSendNotification);
    }

    if (property == matrixslot::source || property == matrixslot::dest)
        showWhetherUsed();
}

// A row without a source or a destination modulates nothing: its depth and
// switches step back behind the rows that do.
void MatrixSlotComp::showWhetherUsed()
{
    const auto used = isUsed();

    // The controls are dimmed but stay enabled, so depth and switches can be set before the row
    // has a source and destination.
    for (juce::Component* child : { static_cast<juce::Component*> (&depth), static_cast<juce::Component*> (&invert),
                                    static_cast<juce::Component*> (&onOff) })
        child->setAlpha (used ? 1.0f : unusedAlpha);
}

bool MatrixSlotComp::isUsed() const
{
    return connection[matrixslot::source].toString().isNotEmpty() && connection[matrixslot::dest].toString().isNotEmpty();
}

void MatrixSlotComp::refreshDestinationMenu()
{
    pyx::panels::refreshDestinationMenu (destinationBox, tree, synth);
    // The fresh menu has lost the enabled states set on the old one, so they are applied again.
    updateEnvelopeGainItems();
}

void MatrixSlotComp::updateEnvelopeGainItems()
{
    const auto envelopeSource = sourceBox.getText().startsWith ("Mod Env");
    enableEnvelopeGainItems (*destinationBox.getRootMenu(), envelopeSource);

    // Disabling an item does not deselect it. The notification makes comboBoxChanged() clear the
    // connection's destination as well, and sending it asynchronously keeps that write out of the
    // tree callback that may have led here.
    if (! envelopeSource && isEnvelopeGain (destinationBox.getText()))
        destinationBox.setSelectedId (ModulationTargetMenu::noDestinationId, juce::sendNotificationAsync);
}

void MatrixSlotComp::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &sourceBox)
    {
        const auto id = sourceBox.getSelectedId();
        tree.setSlotProperty (connection, matrixslot::source, id >= 2 ? sourceIds[id - 2] : juce::String());
    }
    else if (box == &destinationBox)
    {
        // Item 1 maps to an empty name, so choosing no destination clears the property.
        tree.setSlotProperty (connection, matrixslot::dest,
                              pyx::panels::destinationForItemId (destinationIds, destinationBox.getSelectedId()));
    }
}

void MatrixSlotComp::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &depth)
        tree.setSlotProperty (connection, matrixslot::depth, depth.getValue() / 100.0);
}

void MatrixSlotComp::buttonClicked (juce::Button* button)
{
    if (button == &invert)
        tree.setSlotProperty (connection, matrixslot::invert, invert.getToggleState());
    else if (button == &onOff)
        tree.setSlotProperty (connection, matrixslot::active, onOff.getToggleState());
}

void MatrixSlotComp::mouseDown (const juce::MouseEvent&)
{
    refreshDestinationMenu();
}

void MatrixSlotComp::resized()
{
    const auto s = pyx::panels::uiScaleOf (*this);
    const auto scaled = [s] (float v) { return juce::roundToInt (v * s); };
    const auto inset = scaled (3.0f);
    auto row = getLocalBounds();

    // Children the skin placed keep their places.
    const auto place = [&] (juce::Component& child, int wanted, juce::BorderSize<int> insets)
    {
        // The cell is cut from the row even when the skin has placed the child, so the controls
        // after it do not shift. Widths are capped by what remains: at scale 1 a row 300 wide
        // leaves 54 of the wanted 90 for depth and nothing for the two switches.
        const auto cell = insets.subtractedFrom (row.removeFromLeft (juce::jmin (wanted, row.getWidth())));

        if (! isPlacedBySkin (child))
            child.setBounds (cell);
    };

    const juce::BorderSize<int> none;
    place (sourceBox, scaled (100.0f), juce::BorderSize<int> (inset));
    place (destinationBox, scaled (130.0f), juce::BorderSize<int> (inset));
    row.removeFromLeft (juce::jmin (scaled (16.0f), row.getWidth()));
    place (depth, scaled (90.0f), { scaled (2.0f), 0, scaled (2.0f), 0 });
    // Has to follow the placing of depth, whose new height it uses for the text box.
    depth.setTextBoxStyle (juce::Slider::TextBoxRight, true, scaled (30.0f), depth.getHeight());
    place (invert, scaled (50.0f), none);
    place (onOff, scaled (50.0f), none);
}
