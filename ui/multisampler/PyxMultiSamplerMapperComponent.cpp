/*
 * Keeps the base's controls bound to one zone, named by currentSlot and currentZone, while every
 * sampler slot has its own data source, zone table and keyboard. A slot change, a row change, a
 * zone edit or a finished load sets one of the two indices and then calls showCurrentZone, the one
 * place here that binds a zone. Edits travel the other way: the views change their data source,
 * the source tells its listeners, and this page binds again or has the synth drop a sample. A load
 * reported from another thread passes through the async updater, so its binding is made on the
 * message thread.
 */
#include "ui/multisampler/PyxMultiSamplerMapperComponent.h"

#include "ui/controls/lookandfeel/LookRole.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"

namespace
{
// Root keys are the default case, so a mode other than 0 or 1 gets the root-key title, just as
// getPageName gives it the root-key page name.
const char* modeLabelName (int mode)
{
    switch (mode)
    {
        case PyxMultiSamplerMapperComponent::keyZones: return "MultisamplerMapperZoneLabel";
        case PyxMultiSamplerMapperComponent::velocityZones: return "MultisamplerMapperVelocityLabel";
        default: return "MultisamplerMapperRootKeyLabel";
    }
}
} // namespace

PyxMultiSamplerMapperComponent::PyxMultiSamplerMapperComponent (PyxAudioProcessor& processorToUse, int pageMode)
    : SamplerUIBase (processorToUse), mode (pageMode)
{
    pyx::looks::setRole (*this, pyx::looks::Role::multisamplerPage);
    setName (getPageName (mode));
    setOpaque (true);

    // The four empty entries make each index equal its PageButton value. OwnedArray::set appends
    // when the index lies past the end, so without them the velocity button of the key-zone page
    // would land at 0 instead of 1. The page's own entry stays null and never matches a clicked
    // button.
    for (int i = 0; i < 4; ++i)
        pageButtons.add (nullptr);

    if (mode != keyZones)
        addPageButton (zoneButton, "MultisamplerMapperZoneButton");

    if (mode != velocityZones)
        addPageButton (velocityButton, "MultisamplerMapperVelocityButton");

    if (mode != rootKeys)
        addPageButton (rootKeyButton, "MultisamplerMapperRootKeyButton");

    modeLabel.setName (modeLabelName (mode));
    // The title is only a picture; clicks on it fall through to the page.
    modeLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (modeLabel);
    addPageButton (sampleButton, "MultisamplerMapperSampleButton");

    addSlotViews();
    processor.synth.addListenerWithInitialPaths (this);

    listenToSlots (*this);

    // Comes after addSlotViews, because it shows and hides the tables and keyboards through their
    // pointers.
    setCurrentSlot (0);
    processor.keyboardState.addListener (this);
}

PyxMultiSamplerMapperComponent::~PyxMultiSamplerMapperComponent()
{
    cancelPendingUpdate();
    stopListeningToZoneParameters();
    processor.keyboardState.removeListener (this);

    stopListeningToSlots (*this);

    processor.synth.removeListener (this);
}

juce::String PyxMultiSamplerMapperComponent::getPageName (int pageMode)
{
    switch (pageMode)
    {
        case keyZones: return "MultisamplerMapper";
        case velocityZones: return "MultisamplerVelocityMapper";
        default: return "MultisamplerRootKeyMapper";
    }
}

// The array owns the button and the page only shows it; buttonClicked later finds it by its index,
// so entry must be the button's meaning and not just a free place.
void PyxMultiSamplerMapperComponent::addPageButton (PageButton entry, const juce::String& name)
{
    auto* button = pageButtons.set ((int) entry, new StripImageButton (name));
    addAndMakeVisible (button);
    button->addListener (this);
}

void PyxMultiSamplerMapperComponent::addSlotViews()
{
    for (int s = 0; s < PyxAudioProcessor::numSamplerSlots; ++s)
    {
        // The source is built first because the table and the keyboard of the slot both keep a
        // reference to it.
        auto& source = dataSources[(size_t) s];
        source = std::make_unique<PyxMultisamplerDataSource> (processor.synth.samplerSlots[(size_t) s],
                                                              processor.samplerOscData[(size_t) s]);
        source->moveZoneTable = [this, s] (int zone, int from) { processor.synth.moveZoneSample (s, zone, from); };

        auto& table = zoneTables[(size_t) s];
        table = std::make_unique<PyxMultisamplerTableComponent> (*source, mode);
        table->setName ("MultisamplerMapperSampleList");
        addAndMakeVisible (*table);

        keyboardStates[(size_t) s] = std::make_unique<juce::MidiKeyboardState>();
        auto& keyboard = keyRangeKeyboards[(size_t) s];
        keyboard = std::make_unique<PyxKeyRangeMidiKeyboardComponent> (*source, *keyboardStates[(size_t) s],
                                                                      juce::KeyboardComponentBase::horizontalKeyboard);
        // The same keys, 21 to 108, that the key sliders in the zone table cover, which is 88
        // keys.
        keyboard->setAvailableRange (21, 108);
        keyboard->setName ("MultisamplerMapperKeyboard");
        addAndMakeVisible (*keyboard);
    }
}

//==============================================================================
void PyxMultiSamplerMapperComponent::setCurrentSlot (int index)
{
    // The second modulo brings negative indices into 0..2: -1 gives -1, then 2, and stays 2, while
    // 4 gives 1.
    currentSlot = ((index % 3) + 3) % 3;
    currentZone = findCurrentRowZone();

    for (int s = 0; s < PyxAudioProcessor::numSamplerSlots; ++s)
        for (juce::Component* view : { static_cast<juce::Component*> (zoneTables[(size_t) s].get()),
                                       static_cast<juce::Component*> (keyRangeKeyboards[(size_t) s].get()) })
        {
            view->setVisible (s == currentSlot);
            view->setEnabled (s == currentSlot);
        }

    showCurrentZone();
}

void PyxMultiSamplerMapperComponent::showCurrentZone()
{
    // Held for the whole binding, so that the zones cannot be rebuilt under this lock between
    // looking one up and listening to its parameters.
    const juce::ScopedLock rebuilding (getZoneRebuildLock());
    // The listeners leave the old zone's parameters before showZone puts others in their place;
    // listenToZoneParameters then joins the new ones.
    stopListeningToZoneParameters();

    const auto& slot = processor.synth.samplerSlots[(size_t) currentSlot];
    // An index past the slot's zones shows the sample of zone 0, and a slot without that zone
    // shows none.
    const auto* zone = juce::isPositiveAndBelow (currentZone, slot.zones.size()) ? slot.findZone (currentZone) : slot.findZone (0);
    const auto sample = zone != nullptr ? zone->getTable() : PyxSamplerTable::Ptr();
    auto& parameters = processor.samplerOscData[(size_t) currentSlot].getZoneParameters (currentZone);

    showZone (currentSlot, currentZone, parameters, sample);
    listenToZoneParameters();
}

// The caller's own list is emptied, so the same files are not mapped a second time by a later
// answer.
void PyxMultiSamplerMapperComponent::mapWaitingFiles (juce::StringArray& waitingFiles, bool mapAroundRootKeys)
{
    processor.synth.loadMultiSampleFiles (currentSlot, waitingFiles, mapAroundRootKeys);
    waitingFiles.clearQuick();
}

//==============================================================================
void PyxMultiSamplerMapperComponent::buttonClicked (juce::Button* button)
{
    if (button == &removeZoneButton)
    {
        auto& source = *dataSources[(size_t) currentSlot];
        // Deletes the zone of the current row only, unlike the table's delete key, which takes the
        // whole selection.
        source.deleteZone (source.getCurrentRowInRange());
    }
    else if (const auto page = pageButtons.indexOf (button); page == sampleButton)
    {
        if (onShowSampleEditor)
            onShowSampleEditor();
    }
    else if (page >= 0 && onShowMapper)
    {
        // Translates a PageButton index into a mode, since the two differ at the end: entry 2, the
        // root-key button, opens mode 3.
        const int modes[] { keyZones, velocityZones, rootKeys };
        onShowMapper (modes[page]);
    }

    SamplerUIBase::buttonClicked (button);
}

void PyxMultiSamplerMapperComponent::visibilityChanged()
{
    if (isVisible())
    {
        // Every slot's table is refreshed, not just the visible one, as setCurrentSlot does not
        // refresh the table it brings up.
        for (auto& table : zoneTables)
            table->refresh();

        return;
    }

    // Hiding a page ends MIDI learn, and the notification that follows lets the listeners show the
    // zone with the switch already off.
    multisamplerMidiLearn = false;
    dataSources[(size_t) currentSlot]->notifySelectedZoneChanged();
}

void PyxMultiSamplerMapperComponent::resized()
{
    ImageBasedComponent::resized();
}

//==============================================================================
// The rows may show other zones now (a sort, a dragged row): the page binds
// the zone of the row its table highlights.
void PyxMultiSamplerMapperComponent::zonesChanged()
{
    currentZone = findCurrentRowZone();
    showCurrentZone();
}

void PyxMultiSamplerMapperComponent::selectedZoneChanged (PyxMultisamplerDataSource& source, int row)
{
    // Hidden slots report their row changes here too; they must not move the binding of the slot
    // on show.
    if (findSlotOf (source) != currentSlot)
        return;

    // A row that yields a negative zone index binds zone 0.
    currentZone = juce::jmax (0, source.getZoneOfRow (row));
    showCurrentZone();
}

void PyxMultiSamplerMapperComponent::zoneRemoved (PyxMultisamplerDataSource& source, int zoneIndex)
{
    if (const auto slot = findSlotOf (source); slot >= 0)
        processor.synth.removeZoneSample (slot, zoneIndex);
}

void PyxMultiSamplerMapperComponent::oscillatorFileChanged (int, const juce::String&, bool)
{
    // The report may come from a loading thread, where components must not be touched; there it
    // only posts an update, and handleAsyncUpdate does the same work later.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        showFirstZone();
    else
        triggerAsyncUpdate();
}

void PyxMultiSamplerMapperComponent::showFirstZone()
{
    currentZone = 0;
    showCurrentZone();
}

void PyxMultiSamplerMapperComponent::multiSampleChanged()
{
    dropZoneParameters();
}

void PyxMultiSamplerMapperComponent::handleAsyncUpdate()
{
    showFirstZone();
}
