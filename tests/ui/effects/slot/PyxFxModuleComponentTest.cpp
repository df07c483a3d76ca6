/*
 * Exercises the panel of an effect slot together with the slot itself: type menu and arrows,
 * knobs, sends and the hosted editor. A type set on the test's own thread reaches the panel
 * directly, while one set on another thread arrives through the message loop, which the tests run
 * until the panel has followed. Small module and editor classes record the order of destruction
 * and show which editor was picked for which module class. One test leaves the panel out and looks
 * up layout files in a skin.
 */
#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectTypes.h"
#include "effects/rack/ModuleEditorFactory.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/RackTestRig.h"
#include "support/TestSkin.h"
#include "ui/skin/SkinData.h"
#include "ui/effects/slot/FxTypeMenu.h"
#include "ui/effects/slot/PyxFxModuleComponent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
struct SlotRig
{
    explicit SlotRig (int slot = 0)
        : insert (*rig.rack.inserts[slot]),
          panel (insert, { rig.rack.sendLevels[0].inserts[(size_t) slot], rig.rack.sendLevels[1].inserts[(size_t) slot] },
                 true)
    {
        panel.setBounds (0, 0, 326, 268);
    }

    // The search result is dereferenced unchecked, so the name must exist in the panel. Hidden
    // children are found as well, which the checks for invisible knobs rely on.
    bool enabled (const char* name) { return pyx::test::findNamed (panel, name)->isEnabled(); }
    bool visible (const char* name) { return pyx::test::findNamed (panel, name)->isVisible(); }

    // The insert and the panel refer into this rack, so it is declared first and destroyed last.
    pyx::test::RackRig rig;
    FxModule& insert;
    PyxFxModuleComponent panel;
};
} // namespace

TEST (PyxFxModuleComponent, OffersEveryTypeByCategoryAndTheArrowsWrap)
{
    SlotRig s;
    auto& box = s.panel.getTypeComboBox();
    EXPECT_EQ (box.getNumItems(), 27);

    juce::StringArray headings;
    // An item with a submenu is a category heading; NONE stands beside them without one and is
    // skipped.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        if (it.getItem().subMenu != nullptr)
            headings.add (it.getItem().text);

    EXPECT_EQ (headings.joinIntoString (","), "REVERB AND DELAYS,DISTORTION,MODULATION,DYNAMIC,OTHER");
    EXPECT_EQ (box.getItemText (0), "NONE");
    // Item ids are the effect type plus one, so NONE, type 0, has id 1. That keeps 0 free, which a
    // JUCE combo box uses for nothing selected.
    EXPECT_EQ (box.getSelectedId(), 1);

    struct Case { bool left; int expectedType; };
    // From NONE the left arrow wraps round to the disperser and the right one steps on to the
    // hall.
    for (const auto& c : { Case { true, pyx::effects::disperser }, Case { false, pyx::effects::hall } })
    {
        // Puts the box back to NONE without a notification, so the arrow click is the only change
        // that is announced.
        box.setSelectedId (1, juce::dontSendNotification);
        auto& arrows = s.panel.getTypeArrows();
        (c.left ? arrows.getLeftArrow() : arrows.getRightArrow()).triggerClick();
        // triggerClick only posts the click, so the selection moves once the message loop runs.
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return box.getSelectedId() != 1; }));
        EXPECT_EQ (box.getSelectedId(), c.expectedType + 1) << (c.left ? "left" : "right");
        EXPECT_EQ (box.getText(), juce::String (effectTypeNames[c.expectedType]).toUpperCase());
    }
}

TEST (PyxFxModuleComponent, NoneDisablesTheKnobsAndShowsTheBlankBackground)
{
    SlotRig s;
    EXPECT_FALSE (s.enabled ("FxInputGainKnob"));
    EXPECT_FALSE (s.enabled ("FxDryWetKnob"));
    EXPECT_FALSE (s.enabled ("FxOutputGainKnob"));
    EXPECT_TRUE (s.visible ("FxBlankBackground"));
    EXPECT_FALSE (s.visible ("FxCtrlKnob1"));
    EXPECT_TRUE (s.visible ("FxEmptySlotHint")) << "an empty slot tells how to fill it";

    s.rig.host (s.insert, 1.0f, 0.0f, pyx::effects::delay);
    // Controls are shown by name: the first becomes FxCtrlKnob1 with its label in capitals, and
    // one named "-" gets no visible knob. The names are set after the module is in place, so the
    // panel has to be refreshed to read them.
    setFxControlName (*s.insert.getParameters().ctrl[0], "Delay Feedback");
    setFxControlName (*s.insert.getParameters().ctrl[1], "-");
    s.panel.updateFromSlot();

    EXPECT_TRUE (s.enabled ("FxInputGainKnob"));
    EXPECT_TRUE (s.enabled ("FxDryWetKnob"));
    EXPECT_EQ (s.panel.getTypeComboBox().getSelectedId(), pyx::effects::delay + 1);
    EXPECT_TRUE (s.visible ("FxCtrlKnob1")) << "a module without its own editor is edited on its named controls";
    EXPECT_EQ (pyx::test::findNamed<juce::Label> (s.panel, "FxCtrlLabel1")->getText(), "DELAY FEEDBACK");
    EXPECT_FALSE (s.visible ("FxCtrlKnob2")) << "an unused control stays hidden";
    EXPECT_FALSE (s.visible ("FxEmptySlotHint"));
}

// A refresh before a change made on another thread is announced (a skin
// load, say) shows the module the panel was told of, which still exists.
TEST (PyxFxModuleComponent, AChangeOnAnotherThreadShowsOnceAnnounced)
{
    SlotRig s;
    auto& box = s.panel.getTypeComboBox();
    // Set on this thread, so the panel knows of the delay at once. The hall set next is still
    // unannounced at the refresh, as no message loop has run in between.
    s.insert.setEffectType (pyx::effects::delay);
    std::thread ([&] { s.insert.setEffectType (pyx::effects::hall); }).join();

    s.panel.updateFromSlot();
    EXPECT_EQ (box.getSelectedId(), pyx::effects::delay + 1);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return box.getSelectedId() == pyx::effects::hall + 1; }));
}

TEST (PyxFxModuleComponent, AReservedTypeSelectsNothing)
{
    SlotRig s;
    // A type number without a menu item. No item has the id 18, so the box falls back to 0 and
    // shows its prompt.
    s.insert.setEffectType (17);
    EXPECT_EQ (s.panel.getTypeComboBox().getSelectedId(), 0);
    EXPECT_EQ (s.panel.getTypeComboBox().getTextWhenNothingSelected(), "Select an Fx Type");
    EXPECT_EQ (pyx::fx::getEffectTypeName (99), "");
}

TEST (PyxFxModuleComponent, APostSendInsertGreysItsSends)
{
    pyx::test::RackRig rig;
    auto& insert = *rig.rack.inserts[1];
    // Set before the panel exists, so the constructor has to read the switch itself. The change
    // back to 0 further down then tests that an open panel follows.
    insert.getParameters().postSendStatus->setValueNotifyingHost (1.0f);
    PyxFxModuleComponent panel (insert, { rig.rack.sendLevels[0].inserts[1], rig.rack.sendLevels[1].inserts[1] }, true);

    EXPECT_FALSE (pyx::test::findNamed (panel, "FxSendKnob1")->isEnabled());
    // Labels are counted from 0 but knob names from 1, so this label belongs to FxSendKnob2.
    EXPECT_FALSE (panel.getSendLabel (1)->isEnabled());

    insert.getParameters().postSendStatus->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (pyx::test::findNamed (panel, "FxSendKnob2")->isEnabled());

    // With false as the last argument the toggle is not created at all, so the search returns null
    // instead of a hidden component.
    PyxFxModuleComponent sendPanel (*rig.rack.sends[0], { rig.rack.sendLevels[0].dry }, false);
    EXPECT_EQ (pyx::test::findNamed (sendPanel, "FxPostSendToggle"), nullptr);
}

// A host automating the switch on its own thread while the window opens and
// closes: a panel going away waits for a notice already reaching it.
TEST (PyxFxModuleComponent, PanelsComeAndGoWhileThePostSendSwitchIsAutomatedOnAnotherThread)
{
    pyx::test::RackRig rig;
    auto& insert = *rig.rack.inserts[1];
    // Written by this thread while the host thread reads it, hence atomic.
    std::atomic<bool> automating { true };
    std::thread host ([&]
    {
        // i & 1 gives 0, 1, 0, 1, so the switch keeps flipping for as long as panels come and go.
        for (int i = 0; automating.load(); ++i)
            insert.getParameters().postSendStatus->setValueNotifyingHost ((float) (i & 1));
    });

    // Nothing is compared here. The test passes when all hundred panels are built and destroyed
    // without a crash or a deadlock.
    for (int i = 0; i < 100; ++i)
    {
        PyxFxModuleComponent panel (insert, { rig.rack.sendLevels[0].inserts[1], rig.rack.sendLevels[1].inserts[1] }, true);
        pyx::test::runMessageLoopFor (1);
    }

    // Has to come before the join, or the host thread would not leave its loop.
    automating = false;
    host.join();
}

TEST (PyxFxModuleComponent, ASendLabelSitsCentredUnderItsKnob)
{
    SlotRig s;
    auto* knob = pyx::test::findNamed (s.panel, "FxSendKnob1");
    knob->setBounds (100, 60, 40, 40);
    // Lays the label out again from the knob's new bounds.
    s.panel.applySkin (nullptr);
    // The knob spans 100 to 140, so its centre is 120 and a label 50 wide starts at 95. Its top is
    // the knob's lower edge, 60 + 40 = 100.
    EXPECT_EQ (s.panel.getSendLabel (0)->getBounds(), juce::Rectangle<int> (100 + (40 - 50) / 2, 100, 50, 14));
}

TEST (FxTypeMenu, FindsEachTypesLayoutInsideTheSkin)
{
    pyx::test::TestSkin skin ("FxFoldersSkin");
    skin.writeLayout (R"(<FxLayoutFolders PingPong="Delays" Hall="../../../Elsewhere" Plate=""/>)");
    juce::Component owner;
    SkinData data (owner);
    data.parseLayout (skin.getName(), false, 1.0f);
    const auto fx = skin.getFolder().getChildFile ("FX");

    struct Case { const char* type; juce::File expected; };
    // A named folder is used as given, with the type's hyphen dropped to find the attribute. A
    // missing entry (Delay) or an empty one (Plate) falls back to the layout in FX itself. A path
    // that climbs out, as for Hall, gives no file at all rather than the fallback.
    for (const auto& c : { Case { "Ping-Pong", fx.getChildFile ("Delays/layout.xml") },
                           Case { "Delay", fx.getChildFile ("layout.xml") },
                           Case { "Plate", fx.getChildFile ("layout.xml") },
                           Case { "Hall", juce::File() } })
        EXPECT_EQ (pyx::fx::getEffectLayoutFile (data, c.type), c.expected) << c.type;

    EXPECT_EQ (pyx::fx::layoutKeyOf ("Multi Lim."), "MultiLim");
}

namespace
{
// What a hosted editor saw as it was deleted.
struct EditorEnd
{
    // Atomic, as the module's destructor need not run on the thread that waits for this flag.
    std::atomic<bool> moduleAlive { true };
    bool deleted = false, moduleAliveThen = false, onMessageThread = false;
};

class RecordingEditor : public juce::AudioProcessorEditor
{
public:
    RecordingEditor (juce::AudioProcessor& module, EditorEnd& endToRecord)
        : juce::AudioProcessorEditor (module), end (endToRecord) {}

    ~RecordingEditor() override
    {
        end.deleted = true;
        // Copies the flag at this moment. The module clears it in its own destructor, so the copy
        // tells which of the two went first.
        end.moduleAliveThen = end.moduleAlive;
        end.onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    }

private:
    EditorEnd& end;
};

class ModuleWithEditor : public pyx::test::TestEffectModule
{
public:
    ModuleWithEditor (FxModule::ParameterBlock& block, EditorEnd& endToRecord)
        : TestEffectModule (block, 1.0f, 0.0f), end (endToRecord) {}
    ~ModuleWithEditor() override { end.moduleAlive = false; }

    bool hasEditor() const override { return true; }
    // In JUCE the caller owns the editor returned here, hence the plain new.
    juce::AudioProcessorEditor* createEditor() override { return new RecordingEditor (*this, end); }

private:
    EditorEnd& end;
};
} // namespace

TEST (PyxFxModuleComponent, AHostedEditorGoesBeforeItsModuleOnTheMessageThread)
{
    pyx::test::RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    EditorEnd end;
    // The builder replaces the hall's usual module with the recording one, while the slot still
    // counts as a hall.
    slot.setEffectType (pyx::effects::hall, [&] (FxModule::ParameterBlock& block) { return std::make_unique<ModuleWithEditor> (block, end); });
    pyx::test::runMessageLoopFor (20);

    // Opened after the module is in place, so the constructor has to pick up the editor by itself.
    PyxFxModuleComponent panel (slot, {}, true);
    ASSERT_NE (panel.getHostedEditor(), nullptr);
    EXPECT_FALSE (pyx::test::findNamed (panel, "FxBlankBackground")->isVisible());

    std::thread restore ([&] { slot.setEffectType (pyx::effects::noEffect); }); // a state load on the host's thread
    restore.join();
    // The slot has already changed its type by now, but the editor may only be deleted on the
    // message thread, so the panel follows when the loop runs.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return panel.getHostedEditor() == nullptr; }));

    EXPECT_TRUE (end.deleted);
    EXPECT_TRUE (end.moduleAliveThen) << "the editor goes first";
    EXPECT_TRUE (end.onMessageThread);
    // The record is destroyed before the rig, so the module, which writes to it, has to be gone by
    // then.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! end.moduleAlive; }));
    EXPECT_TRUE (pyx::test::findNamed (panel, "FxBlankBackground")->isVisible());
}

namespace
{
// Two module classes, each with an editor registered through the rack's
// editor factory, and one without.
class RegisteredModuleA : public pyx::test::TestEffectModule
{
public:
    explicit RegisteredModuleA (FxModule::ParameterBlock& block) : TestEffectModule (block, 1.0f, 0.0f) {}
};

// Derives from A on purpose: a B also passes as an A, so a lookup that accepted base classes could
// open the wrong editor.
class RegisteredModuleB : public RegisteredModuleA
{
public:
    using RegisteredModuleA::RegisteredModuleA;
};

template <typename Module>
class NamedEditor : public juce::AudioProcessorEditor
{
public:
    explicit NamedEditor (Module& module) : juce::AudioProcessorEditor (module)
    {
        // typeid compares the template argument, not the object passed in, so the name tells which
        // registration made the editor.
        setName (typeid (Module) == typeid (RegisteredModuleA) ? "editorA" : "editorB");
        // Differs from the panel's size, so the bounds check can tell that the panel resized the
        // editor.
        setSize (10, 10);
    }
};

template <typename Module>
FxModule::ModuleBuilder builderOf()
{
    return [] (FxModule::ParameterBlock& block) { return std::make_unique<Module> (block); };
}
} // namespace

TEST (PyxFxModuleComponent, HostsTheEditorRegisteredForTheModuleClassAndRebuildsItOnTypeChanges)
{
    pyx::effects::registerModuleEditor<RegisteredModuleA, NamedEditor<RegisteredModuleA>>();
    pyx::effects::registerModuleEditor<RegisteredModuleB, NamedEditor<RegisteredModuleB>>();

    SlotRig s;
    s.insert.setEffectType (pyx::effects::chorus, builderOf<RegisteredModuleA>());
    pyx::test::runMessageLoopFor (20);
    ASSERT_NE (s.panel.getHostedEditor(), nullptr);
    EXPECT_EQ (s.panel.getHostedEditor()->getName(), "editorA");
    // The module class does not override hasEditor, so the answer comes from the registration.
    EXPECT_TRUE (s.insert.getModule()->hasEditor());
    EXPECT_EQ (s.panel.getHostedEditor()->getBounds(), s.panel.getLocalBounds()) << "the editor covers the panel";
    EXPECT_FALSE (s.visible ("FxCtrlKnob1")) << "a hosted editor replaces the knob grid";
    EXPECT_TRUE (s.visible ("FxInputGainKnob")) << "the slot's own controls stay";

    // Changes the type while A's editor is open; the panel has to drop that editor and build the
    // one for B.
    s.insert.setEffectType (pyx::effects::phaser, builderOf<RegisteredModuleB>());
    pyx::test::runMessageLoopFor (20);
    ASSERT_NE (s.panel.getHostedEditor(), nullptr);
    EXPECT_EQ (s.panel.getHostedEditor()->getName(), "editorB");

    // A module with no registered editor takes over, so the panel must close the hosted one and
    // bring the knob grid back.
    auto& plain = s.rig.host (s.insert, 1.0f, 0.0f, pyx::effects::delay);
    setFxControlName (*s.insert.getParameters().ctrl[0], "Delay Feedback");
    pyx::test::runMessageLoopFor (20);
    s.panel.updateFromSlot();
    EXPECT_FALSE (plain.hasEditor()) << "no maker is registered for the plain test module";
    EXPECT_EQ (s.panel.getHostedEditor(), nullptr);
    EXPECT_TRUE (s.visible ("FxCtrlKnob1"));
}
