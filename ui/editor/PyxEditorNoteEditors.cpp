// PyxEditor: the stack that holds the large note-editor pages, and their
// share of each skin load.

#include "ui/editor/PyxEditor.h"

#include "core/plugin/Folders.h"
#include "ui/notes/arpeggiator/ArpEditor.h"
#include "ui/notes/chordmemory/QORDEditor.h"

// The chord-memory page in its slot; the preset list it reads is scanned once
// here and shared with the front panel.
void PyxEditor::addChordMemoryPage()
{
    qordPresets.scan (processor.qord->getPresetFolder());
    auto page = std::make_unique<QORDEditor> (*processor.qord, qordPresets);
    qordPage = page.get();
    qordSlot = std::make_unique<PyxSlotComponent> ("qord", page.release(), processor.QordActive);
    qordSlot->setName ("qordEditor");
    qordSlot->addChangeListener (this);
}

// The stack holds the chord-memory slot (panel 0) under the arpeggiator's (panel 1).
void PyxEditor::addArpQordStack()
{
    arpQordStack = std::make_unique<ComponentsVerticalStack>();
    arpQordStack->setName ("arpQordCombo");
    addChildComponent (*arpQordStack);
    arpQordStack->addPanel (qordSlot.get());

    auto page = std::make_unique<ArpEditor> (*processor.arp, getPresetsFolder().getChildFile ("Arp Presets"),
                                             *processor.synth.modMatrixTree, processor.synth);
    arpPage = page.get();
    arpSlot = std::make_unique<PyxSlotComponent> ("arp", page.release(), processor.ArpOnOff);
    arpSlot->setName ("arpEditor");
    arpSlot->addChangeListener (this);
    arpQordStack->addPanel (arpSlot.get());
}

void PyxEditor::skinNoteEditors (bool hd)
{
    const auto arpLayout = skin.getSubLayoutFile (skin.arpFolder);

    if (const auto* layout = skin.getSubLayout (arpLayout))
        arpPage->applySkinLayout (*layout, arpLayout, skin.getImages(), hd, uiScale);

    skin.applySubLayout (*qordPage, skin.qordFolder, hd ? 1 : 0, uiScale);
}
