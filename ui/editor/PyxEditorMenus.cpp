// PyxEditor: the hover help in "controlInfoLabel" and the right-click menus
// (MIDI learn and matrix routing of a knob, the wheels' destinations, copying
// and clearing a G-Env, the interface scale).

#include "ui/editor/PyxEditor.h"

#include "ui/controls/numbers/ValueText.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/effects/display/PyxLcdComponent.h"
#include "ui/multisampler/SamplerUIBase.h"
#include "ui/notes/arpeggiator/ModSliderComponent.h"
#include "ui/notes/chordmemory/QORDEditor.h"
#include "ui/panels/filters/PyxFiltersComponent.h"
#include "ui/panels/genv/GEnvFunctionComp.h"
#include "ui/panels/oscillators/PyxWavetableOscComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

namespace
{
// The learn entries sit far above the running ids that buildParameterMenu hands out from 1, so
// parameterMenuResult can test for them first. The running ids have to stay below 1000.
constexpr int setMidiLearnId = 1000;
constexpr int removeMidiLearnId = 1001;
// Equals the first running id of a menu section, where buildParameterMenu puts the clear entry.
constexpr int clearId = 1;
const char* const clearText = "- clear -";

// A menu id is the position in this list plus one, so reordering the list changes both the menu
// and what uiScaleMenuResult reads from it.
constexpr int uiScaleChoices[] = { 150, 125, 100, 85, 80, 75 };

// The matrix ends a slot joins, as the slots store them (identifiers).
juce::String slotText (const MatrixTree& matrix, int slot, const juce::Identifier& property)
{
    return matrix.getTree().getChild (slot).getProperty (property).toString();
}
} // namespace

//==============================================================================
// Hover help.

void PyxEditor::showControlInfo (juce::Component* component, bool leaving)
{
    if (component == nullptr)
        return;

    // Without a parameter the label keeps its present text. With one, leaving passes nullptr on,
    // which empties the label.
    const auto show = [this, leaving] (PluginParameter* parameter, ControlInfoForm form) {
        if (parameter != nullptr)
            setControlInfoText (leaving ? nullptr : parameter, form);
    };
    const auto isStrip = dynamic_cast<StripImageSlider*> (component) != nullptr
                         || dynamic_cast<StripImageToggle*> (component) != nullptr;

    // A strip control tells a zone parameter of a multisample page or, as
    // the tabs' buttons are strip toggles, its tab's parameter; a strip
    // toggle inside a switch tells nothing.
    if (auto* slider = dynamic_cast<ParamSlider*> (component))
        show (slider->getParameter(), ControlInfoForm::normal);
    else if (isStrip)
    {
        if (auto* zoneParameter = findZoneParameterOf (*component))
            show (zoneParameter, ControlInfoForm::multisampleZone);
        else if (auto* toggle = dynamic_cast<StripImageToggle*> (component))
            show (findTabParameter (*toggle), ControlInfoForm::normal);
    }
    else if (auto* button = dynamic_cast<ParamButton*> (component->getParentComponent()))
        show (button->getParameter(), ControlInfoForm::normal);
    else if (auto* lane = dynamic_cast<ModSliderComponent*> (component))
        controlInfoLabel.setText (lane->getHoverText(), juce::dontSendNotification); // kept on leaving
    else if (auto* tabButton = dynamic_cast<juce::Button*> (component))
        show (findTabParameter (*tabButton), ControlInfoForm::normal);
}

// Counts from 1, with 0 for no selection: if rows 4 to 6 are selected, the result is 5.
int PyxEditor::getSelectedZoneRow() const
{
    const auto rows = getVisiblePageSelection();
    return rows.isEmpty() ? 0 : rows[0] + 1;
}

// The control's page is found by walking up its parents; a control outside a SamplerUIBase gives
// nullptr, and showControlInfo then tries the tabs.
PluginParameter* PyxEditor::findZoneParameterOf (const juce::Component& control) const
{
    const auto* page = control.findParentComponentOfClass<SamplerUIBase>();
    return page != nullptr ? page->findZoneParameterOf (control, getSelectedZoneRow()) : nullptr;
}

// The parameter of the tab a button belongs to: the chord memory's strum
// direction, the filter routing, or an oscillator's two tabs.
PluginParameter* PyxEditor::findTabParameter (const juce::Button& button) const
{
    // The list may hold null entries, such as the strum tab while there is no chord memory page;
    // the search loop below skips them.
    std::vector<const ParamTab*> tabs { qordPage != nullptr ? qordPage->strumDirectionTab.get() : nullptr,
                                        filterPanel->getRoutingTab() };

    for (auto* panel : oscillators.panels)
        if (auto* osc = dynamic_cast<PyxWavetableOscComponent*> (panel))
            for (auto* tab : osc->getTabs())
                tabs.push_back (tab);

    for (auto* tab : tabs)
        if (tab != nullptr && tab->holds (&button))
            return tab->getParameter();

    return nullptr;
}

// A null parameter leaves text empty, so this call also clears the label.
void PyxEditor::setControlInfoText (PluginParameter* parameter, ControlInfoForm form)
{
    juce::String text;

    if (parameter != nullptr)
    {
        const auto name = parameter->getName (30);
        const auto value = pyx::valuetext::forDisplay (parameter->getText (parameter->getValue(), 0));

        if (form == ControlInfoForm::normal)
        {
            text = name + ": " + value;
        }
        else
        {
            // The sampler slots are numbered after the three wavetable
            // oscillators; the name's first two words are "Sampler" and its number.
            const int secondSpace = name.indexOfChar (name.indexOfChar (' ') + 1, ' ');
            const auto what = secondSpace >= 0 ? name.substring (secondSpace + 1) : juce::String();
            // With the first sampler's button on, the second zone row selected and a value of 50,
            // a level parameter reads "Sampler 4 | 2 Level: 50".
            text = "Sampler " + juce::String (findOnButton (samplers) + 4) + " | " + juce::String (getSelectedZoneRow())
                   + " " + what + ": " + value;
        }
    }

    controlInfoLabel.setText (text, juce::dontSendNotification);
}

//==============================================================================
// Right clicks.

void PyxEditor::mouseDownAnywhere (const juce::MouseEvent& e)
{
    if (aboutBox.isVisible())
    {
        lcd->showFirstInsert();
        aboutBox.setVisible (false);
    }

    auto* component = e.eventComponent;

    if (e.mods.isPopupMenu() && component != nullptr)
    {
        if (auto* slider = dynamic_cast<ParamSlider*> (component))
        {
            // A slider whose parameter is not a FloatParameterMod gets no menu, because the routes
            // need a modulation destination.
            if (auto* parameter = dynamic_cast<FloatParameterMod*> (slider->getParameter()))
                showParameterMenu (*parameter);
        }
        else if (dynamic_cast<StripImageSlider*> (component) != nullptr)
        {
            if (component->getName() == "modWheel" || component->getName() == "pitchWheel")
            {
                // This text serves as the source identifier stored in the matrix slots, not just
                // as a label, so changing it would lose existing routes from the menu.
                const juce::String source = component->getName() == "modWheel" ? "Mod Wheel" : "Pitch Bend";
                showMenu (buildSourceMenu (source), [source] (PyxEditor& editor, int result) {
                    editor.sourceMenuResult (result, source);
                });
            }
        }
        else if (auto* curve = dynamic_cast<GEnvFunctionComp*> (component))
        {
            // A curve whose envelope is not among the processor's graphical envelopes gives -1,
            // and no menu opens.
            if (const int envelope = processor.graphicalEnvelopes.indexOf (&curve->getEnvelope()); envelope >= 0)
                showMenu (buildGEnvMenu (envelope), [envelope] (PyxEditor& editor, int result) {
                    editor.genvMenuResult (result, envelope);
                });
        }
        else if (dynamic_cast<PyxSamplerOscComponent*> (component) != nullptr)
        {
            showSamplerMenu (samplers.panels.indexOf (component), true, nullptr);
        }
        else if (dynamic_cast<PyxWavetableOscComponent*> (component) != nullptr)
        {
            showSamplerMenu (oscillators.panels.indexOf (component), false, nullptr);
        }
        else if ((component == this || component->getParentComponent() == this) && e.mods.isShiftDown()
                 && e.mods.isCommandDown())
        {
            showMenu (buildUiScaleMenu(), [] (PyxEditor& editor, int result) { editor.uiScaleMenuResult (result); });
        }
    }

    // Reached while a menu may still be open, since the menus run asynchronously.
    showControlInfo (component, false);
}

// Returns before the user has chosen. What the handler needs, such as an envelope number or a
// source name, is therefore captured by value, and the editor is passed in when the choice
// arrives.
void PyxEditor::showMenu (juce::PopupMenu menu, std::function<void (PyxEditor&, int)> handler, juce::Component* target)
{
    auto options = juce::PopupMenu::Options().withStandardItemHeight (15);

    if (target != nullptr)
        options = options.withTargetComponent (target);

    // The handler runs only while the editor exists, and not for a dismissed menu.
    menu.showMenuAsync (options,
                        [safe = juce::Component::SafePointer<PyxEditor> (this), handler] (int result) {
                            if (safe != nullptr && result > 0)
                                handler (*safe, result);
                        });
}

MatrixTree& PyxEditor::getMatrix (bool macroMatrix) const
{
    return macroMatrix ? *processor.synth.macroMatrixTree : *processor.synth.modMatrixTree;
}

// Both ends become empty strings, which toggleConnection recognises as an end that can be filled.
void PyxEditor::clearConnections (MatrixTree& matrix, const juce::Array<int>& slots)
{
    for (const int slot : slots)
        matrix.setConnection (slot, {}, {}, 1.0f);
}

// Among the slots whose keyProperty equals key: those that already join source
// and destination are cleared; otherwise the first whose other end is empty
// takes the route, else the first free slot, else nothing changes.
void PyxEditor::toggleConnection (MatrixTree& matrix, const juce::Identifier& keyProperty, const juce::String& key,
                                  const juce::String& source, const juce::String& destination)
{
    const bool keyedBySource = keyProperty == matrixslot::source;
    const auto& otherProperty = keyedBySource ? matrixslot::dest : matrixslot::source;
    const auto& otherEnd = keyedBySource ? destination : source;
    const auto slots = matrix.getConnectionsOf (keyProperty, key);

    // Every matching slot is gathered, so a route that was entered twice disappears in one click.
    juce::Array<int> joined;
    int emptyOther = -1;

    for (const int slot : slots)
    {
        const auto other = slotText (matrix, slot, otherProperty);

        if (other == otherEnd)
            joined.add (slot);
        else if (other.isEmpty() && emptyOther < 0)
            emptyOther = slot;
    }

    if (! joined.isEmpty())
    {
        clearConnections (matrix, joined);
        return;
    }

    // Stays below zero when there is neither a half-empty slot nor a free one, and the matrix is
    // left unchanged.
    if (const int slot = emptyOther >= 0 ? emptyOther : matrix.findFreeSlot(); slot >= 0)
        matrix.setConnection (slot, source, destination, 1.0f);
}

//==============================================================================
// The parameter menu: MIDI learn, then the routes from each matrix's sources.

void PyxEditor::showParameterMenu (FloatParameterMod& parameter)
{
    // Both identifiers are copied, so the menu's handler holds no reference to the parameter while
    // the menu is open.
    const auto parameterId = parameter.getParameterID();
    const auto destinationId = parameter.idName;
    showMenu (buildParameterMenu (parameterId, parameter), [parameterId, destinationId] (PyxEditor& editor, int result) {
        editor.parameterMenuResult (result, parameterId, destinationId);
    });
}

// Item numbers run on through both matrix sections, and parameterMenuResult works its way back
// from the number alone. A change to the order or number of items here has to be made there as
// well.
juce::PopupMenu PyxEditor::buildParameterMenu (const juce::String& parameterId,
                                               const PyxModulationDestination& destination)
{
    juce::PopupMenu menu;

    if (const int controller = processor.midiLearn->getControllerForParameter (parameterId); controller < 0)
        menu.addItem (setMidiLearnId, "Set Midi Learn");
    else
        menu.addItem (removeMidiLearnId, "Remove CC: " + juce::String (controller));

    int nextId = 1;

    for (const bool macroMatrix : { false, true })
    {
        // A macro has no modulation matrix section, so its numbering starts directly with the
        // macro matrix's clear entry.
        if (! macroMatrix && destination.isMacro())
            continue;

        auto& matrix = getMatrix (macroMatrix);
        const auto& target = destination.idName;
        const auto routes = matrix.getConnectionsOf (matrixslot::dest, target);

        menu.addSeparator();
        menu.addItem (nextId++, clearText);

        // Slots store identifiers, so sources are compared by identifier.
        for (auto* source : matrix.sources)
        {
            const bool routed = std::any_of (routes.begin(), routes.end(), [&] (int slot) {
                return slotText (matrix, slot, matrixslot::source) == source->idName;
            });
            // A source that is the target itself is greyed out rather than left out; it still uses
            // up a number, which keeps the later numbers in step with the source list.
            menu.addItem (nextId++, source->displayName, source->idName != target, routed);
        }
    }

    return menu;
}

void PyxEditor::parameterMenuResult (int result, const juce::String& parameterId, const juce::String& destinationId)
{
    if (result == removeMidiLearnId)
    {
        processor.midiLearn->removeEveryMapping (parameterId);
        return;
    }

    if (result == setMidiLearnId)
    {
        processor.midiLearn->setArmedParameterId (parameterId);
        return;
    }

    if (destinationId.isEmpty())
        return;

    // A macro knob's menu holds only the macro matrix's section; otherwise
    // the modulation matrix's items come first.
    const bool macroKnob = parameterId.startsWith ("macro");
    const int modSources = processor.synth.modMatrixTree->sources.size();
    // With 10 modulation sources, ids 1 to 11 are the first section. Result 11 gives 9, which is
    // below 10, and stays there; result 12 gives 10 and belongs to the macro matrix.
    const bool macroMatrix = macroKnob || result - 2 >= modSources;
    // Makes the macro section count from 1 again: with 10 modulation sources, result 12 becomes 1,
    // the clear entry, and 13 becomes 2, the first macro source.
    const int item = macroMatrix && ! macroKnob ? result - 1 - modSources : result;
    auto& matrix = getMatrix (macroMatrix);

    if (item == clearId)
        clearConnections (matrix, matrix.getConnectionsOf (matrixslot::dest, destinationId));
    else if (auto* source = matrix.sources[item - 2])
        toggleConnection (matrix, matrixslot::dest, destinationId, source->idName, destinationId);
}

//==============================================================================
// The wheels' menu: the modulation matrix's destinations of one source.

juce::PopupMenu PyxEditor::buildSourceMenu (const juce::String& sourceId)
{
    auto& matrix = *processor.synth.modMatrixTree;

    // Brought up to date before the destination menu is built from the same matrix. A slot counts
    // as having zones from two on; a single loaded zone gives false.
    for (size_t k = 0; k < matrix.samplerHasZones.size(); ++k)
        matrix.samplerHasZones[k] = processor.synth.countLoadedZones ((int) k) > 1;

    juce::StringArray connected;

    for (const int slot : matrix.getConnectionsOf (matrixslot::source, sourceId))
        connected.add (slotText (matrix, slot, matrixslot::dest));

    auto menu = getModulationDestinationMenu (matrix);
    // The first entry gets the clear text, and sourceMenuResult treats noDestinationId as the
    // request to clear.
    menu.items.front().text = clearText;

    // The callback decides which entries are ticked: those whose destination is already joined to
    // this source. An id without a destination stays unticked.
    return menu.toPopupMenu ([&matrix, &connected] (int itemId) {
        auto* destination = matrix.destinations[itemId - ModulationTargetMenu::firstDestinationId];
        return destination != nullptr && connected.contains (destination->idName);
    });
}

// Here the source is the key, so toggleConnection looks through this source's slots; in
// parameterMenuResult the destination is the key.
void PyxEditor::sourceMenuResult (int result, const juce::String& sourceId)
{
    auto& matrix = *processor.synth.modMatrixTree;

    if (result == ModulationTargetMenu::noDestinationId)
        clearConnections (matrix, matrix.getConnectionsOf (matrixslot::source, sourceId));
    else if (auto* destination = matrix.destinations[result - ModulationTargetMenu::firstDestinationId])
        toggleConnection (matrix, matrixslot::source, sourceId, sourceId, destination->idName);
}

//==============================================================================
// The G-Env menu and the scale menu.

juce::PopupMenu PyxEditor::buildGEnvMenu (int envelope)
{
    juce::PopupMenu menu;

    for (int n = 1; n <= PyxAudioProcessor::numGEnvs; ++n)
        menu.addItem (n, "Copy to " + juce::String (n), n != envelope + 1);

    menu.addItem (PyxAudioProcessor::numGEnvs + 1, "Clear");
    return menu;
}

void PyxEditor::genvMenuResult (int result, int envelope)
{
    auto* source = processor.graphicalEnvelopes[envelope];

    if (source == nullptr)
        return;

    // Tested first, since this number lies past the last envelope and is no copy target.
    if (result == PyxAudioProcessor::numGEnvs + 1)
        source->clearNodes();
    else if (auto* target = processor.graphicalEnvelopes[result - 1])
        target->copyNodesFrom (*source);
}

juce::PopupMenu PyxEditor::buildUiScaleMenu()
{
    juce::PopupMenu menu;
    int id = 1;

    for (const int percent : uiScaleChoices)
        menu.addItem (id++, juce::String (percent) + "%");

    return menu;
}

void PyxEditor::uiScaleMenuResult (int result)
{
    // isPositiveAndNotGreaterThan lets 0 through, so the second test is needed to keep the index
    // from becoming -1. Result 3 picks 100 percent.
    if (juce::isPositiveAndNotGreaterThan (result, (int) std::size (uiScaleChoices)) && result > 0)
        settingsPanel->chooseSize (uiScaleChoices[result - 1]);
}
