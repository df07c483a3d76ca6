/*
 * Writes small skin folders, applies their layout files to hand-built component trees and checks
 * the resulting bounds, images and colours. Each test goes through applyLayoutFile, which parses
 * the file and hands it to applyLayoutToChildren with the file's folder as the base for image
 * paths. Components are matched to entries by name, optionally narrowed by the parent's name.
 * Tests for refused input first give the component a known state and then expect exactly that
 * state afterwards.
 */
#include "ui/skin/LayoutApplier.h"

#include "core/plugin/OutsideXml.h"
#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"
#include "ui/skin/SkinFiles.h"
#include "ui/skin/SkinImages.h"
#include "support/TestSkin.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using pyx::test::TestSkin;

// A layout file read as the skin loader reads it, applied with its images
// beside it, read anew; a missing or malformed file changes nothing.
void applyLayoutFile (juce::Component& root, const juce::File& layoutFile, int hdFlag, float scale)
{
    // A new image store for each call, so that nothing loaded by an earlier call is carried into
    // the next.
    SkinImages images;

    if (const auto layout = pyx::xml::parseDocumentFile (layoutFile))
        applyLayoutToChildren (root, *layout, layoutFile.getParentDirectory(), images, hdFlag, scale);
}

// A named child added to a parent.
template <typename ComponentType = juce::Component>
ComponentType& addNamed (juce::Component& parent, std::unique_ptr<ComponentType>& owner, const juce::String& name)
{
    // The caller's pointer owns the child, while the parent only refers to it. A JUCE component
    // leaves its parent when it is destroyed, so either may go first.
    owner = std::make_unique<ComponentType>();
    owner->setName (name);
    parent.addAndMakeVisible (*owner);
    return *owner;
}

TEST (LayoutApplierTest, BoundsAreSkinPixelsTimesTheScaleRoundedHalfToEven)
{
    const TestSkin skin ("Bounds");
    struct Case { const char* entry; float scale; juce::Rectangle<int> expected; };
    // Numbers are read leniently: " +3" is 3 and "4.9" is cut to 4. A negative position drops the
    // whole entry. Values are capped at 4096 skin pixels before scaling, which is why the
    // oversized width at scale 1.5 gives 4096 * 1.5 = 6144.
    const Case cases[] {
        { "x='10' y='20' w='100' h='30'", 1.5f, { 15, 30, 150, 45 } },
        { "x='10' y='20' w='100' h='30'", 1.25f, { 12, 25, 125, 38 } },   // 12.5 -> 12, 37.5 -> 38
        { "x=' +3' y='4.9' w='50' h='6'", 1.0f, { 3, 4, 50, 6 } },
        { "x='10' y='20'", 1.0f, { 1, 2, 3, 4 } },                        // no size: left alone
        { "x='-1' y='0' w='5' h='5'", 1.0f, { 1, 2, 3, 4 } },
        { "x='0' y='0' w='1' h='1'", 0.4f, { 1, 2, 3, 4 } },              // zero after scaling
        { "x='100000' y='2' w='100000' h='100000'", 1.0f, { 4096, 2, 4096, 4096 } },
        { "x='10' y='20' w='99999999999' h='30'", 1.5f, { 15, 30, 6144, 45 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.entry) + " @ " + juce::String (c.scale));
        const auto file = skin.writeLayout ("<comp name='knob' " + juce::String (c.entry) + "/>");
        juce::Component root;
        std::unique_ptr<juce::Component> knob;
        // Bounds that no entry asks for, so that an entry left out is visible as 1, 2, 3, 4.
        addNamed (root, knob, "knob").setBounds (1, 2, 3, 4);
        applyLayoutFile (root, file, 0, c.scale);
        EXPECT_EQ (knob->getBounds(), c.expected);
    }
}

// Of entries naming the same component, the first in the file counts.
TEST (LayoutApplierTest, ParentQualifiedEntriesWinOverPlainOnes)
{
    const TestSkin skin ("Parents");
    const auto file = skin.writeLayout ("<comp name='amount' x='1' y='1' w='5' h='5'/>"
                                        "<comp name='amount' parent='filter' x='2' y='2' w='5' h='5'/>"
                                        "<comp name='amount' parent='lfo' x='3' y='3' w='5' h='5'/>"
                                        "<comp name='amount' x='8' y='8' w='5' h='5'/>"
                                        "<comp name='amount' parent='lfo' x='9' y='9' w='5' h='5'/>");
    juce::Component root;
    std::unique_ptr<juce::Component> filter, lfo, env, a, b, c;
    // The three parents have no entries of their own, so the walk must also go down through named
    // components that the layout does not mention.
    addNamed (addNamed (root, filter, "filter"), a, "amount");
    addNamed (addNamed (root, lfo, "lfo"), b, "amount");
    addNamed (addNamed (root, env, "env"), c, "amount");
    applyLayoutFile (root, file, 0, 1.0f);
    // The matching parent wins although the plain entry stands earlier in the file.
    EXPECT_EQ (a->getPosition(), juce::Point<int> (2, 2));
    EXPECT_EQ (b->getPosition(), juce::Point<int> (3, 3));
    // No entry names env as the parent, so the first plain entry applies, not the later one at 8,
    // 8.
    EXPECT_EQ (c->getPosition(), juce::Point<int> (1, 1));
}

TEST (LayoutApplierTest, OffsetsShiftOnlyTheDirectChildrenAndUnnamedSubtreesAreSkipped)
{
    const TestSkin skin ("Offsets");
    const auto file = skin.writeLayout ("<comp name='panel' x='0' y='0' w='300' h='300' offsetX='100' offsetY='10'/>"
                                        "<comp name='child' x='5' y='5' w='50' h='50'/>"
                                        "<comp name='grandchild' x='5' y='5' w='5' h='5'/>"
                                        "<comp name='hidden' x='7' y='7' w='5' h='5'/>");
    juce::Component root;
    std::unique_ptr<juce::Component> panel, child, grandchild, unnamed, hidden;
    auto& p = addNamed (root, panel, "panel");
    addNamed (addNamed (p, child, "child"), grandchild, "grandchild");
    // An entry for this child exists, but its parent has no name, and the walk stops there.
    addNamed (addNamed (p, unnamed, ""), hidden, "hidden");
    hidden->setBounds (1, 1, 1, 1);

    applyLayoutFile (root, file, 0, 1.0f);
    // The panel's offsets are added to the child's own position: 5 + 100 and 5 + 10. The
    // grandchild gets none, because its parent entry carries no offsets.
    EXPECT_EQ (child->getPosition(), juce::Point<int> (105, 15));
    EXPECT_EQ (grandchild->getPosition(), juce::Point<int> (5, 5));
    EXPECT_EQ (hidden->getBounds(), juce::Rectangle<int> (1, 1, 1, 1));
}

TEST (LayoutApplierTest, AViewportsViewedChildrenAreLaidOutAndLabelsTakeTheirTextColour)
{
    const TestSkin skin ("Viewports");
    const auto file = skin.writeLayout ("<comp name='rows' x='1' y='1' w='100' h='100'/>"
                                        "<comp name='row' parent='content' x='4' y='6' w='50' h='10' textcolour='FF102030'/>");
    juce::Component root;
    juce::Viewport viewport ("rows");
    // The viewport takes ownership through the true passed to setViewedComponent. The label is
    // declared after the viewport, so it is destroyed first and has left the content by the time
    // the viewport deletes it.
    auto* content = new juce::Component ("content");
    juce::Label row ("row");
    content->addAndMakeVisible (row);
    viewport.setViewedComponent (content, true);
    root.addAndMakeVisible (viewport);

    // A viewport keeps its viewed component inside an inner holder, not as a direct child, so the
    // row is reached only if the walk goes to the viewed component itself.
    applyLayoutFile (root, file, 0, 1.0f);
    EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (1, 1, 100, 100));
    EXPECT_EQ (row.getBounds(), juce::Rectangle<int> (4, 6, 50, 10));
    EXPECT_EQ (row.findColour (juce::Label::textColourId).getARGB(), 0xff102030u);
}

TEST (LayoutApplierTest, AnImageBasedPanelTakesItsImageSizeAndTheEntrysSize)
{
    const TestSkin skin ("Panels");
    skin.writeImage ("panel.png", 40, 30);
    skin.writeImage ("panel@2.png", 80, 60);
    struct Case { const char* size; int hd; float scale; juce::Rectangle<int> expected; };
    // At scale 1.5 the "@2" image is used even with the flag at 0: 80 x 60 halved and multiplied
    // by 1.5 is 60 x 45.
    const Case cases[] {
        { "", 0, 1.0f, { 7, 8, 40, 30 } },         // no w/h: the image's size, the position kept
        { "", 1, 1.0f, { 7, 8, 40, 30 } },         // the "@2" image at half its pixels
        { "", 0, 1.5f, { 7, 8, 60, 45 } },
        { "w='10' h='12'", 0, 1.0f, { 2, 3, 10, 12 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.size) + " hd " + juce::String (c.hd) + " @ " + juce::String (c.scale));
        // Without a size the entry's x and y are ignored too: the dialog stays at 7, 8 and does
        // not move to 3, 4.
        const auto position = juce::String (c.size).isEmpty() ? juce::String ("x='3' y='4'")
                                                              : juce::String ("x='2' y='3' ") + c.size;
        const auto file = skin.writeLayout ("<comp name='dialog' source='panel.png' " + position + "/>");
        juce::Component root;
        ImageBasedComponent dialog ("dialog");
        // Added without being made visible, so the test also shows that hidden children are laid
        // out.
        root.addChildComponent (dialog);
        dialog.setTopLeftPosition (7, 8);
        applyLayoutFile (root, file, c.hd, c.scale);
        EXPECT_EQ (dialog.getBounds(), c.expected);
        // Either the flag or a scale above 1 marks the image as HD.
        EXPECT_EQ (dialog.getImageIsHD(), c.hd != 0 || c.scale > 1.0f);
    }
}

TEST (LayoutApplierTest, ImagesThatCannotBeReadOrLieOutsideTheSkinLeaveTheControl)
{
    const TestSkin skin ("Images");
    skin.writeImage ("good.png", 24, 32);
    // One pixel over the limit, in an otherwise good file, so only the size can be the reason for
    // refusal.
    skin.writeImage ("tall.png", 4, pyx::skin::maxImageSide + 1);
    skin.writeText ("broken.png", "\x89PNG not really");
    juce::MemoryBlock whole;
    ASSERT_TRUE (skin.writeImage ("whole.png", 64, 64, false, juce::Colours::red).loadFileAsData (whole));
    // The first half keeps a good signature and header, so the damage shows only when the image
    // data runs out.
    skin.getFolder().getChildFile ("truncated.png").replaceWithData (whole.getData(), whole.getSize() / 2);
    auto damaged = whole;
    // The signature takes 8 bytes, the length and type 8 and the header data 13, so the checksum
    // fills bytes 29 to 32.
    static_cast<char*> (damaged.getData())[30] ^= 1; // a bit of the header chunk's checksum
    skin.getFolder().getChildFile ("damaged.png").replaceWithData (damaged.getData(), damaged.getSize());
    // Opening a pipe that has no writer blocks, so a loader that opens it like a plain file would
    // hang the test here.
    ASSERT_EQ (::mkfifo (skin.getFolder().getChildFile ("fifo.png").getFullPathName().toRawUTF8(), 0600), 0);
    // A readable image at the place the "../Elsewhere" path names, so the refusal comes from its
    // location and not from a missing file.
    const TestSkin outside ("Elsewhere");
    outside.writeImage ("good.png", 24, 32);

    StripImageButton button ("button");
    juce::Component root;
    root.addAndMakeVisible (button);
    applyLayoutFile (root, skin.writeLayout ("<comp name='button' source='good.png'/>"), 0, 1.0f);
    const auto good = button.getStripImage();
    ASSERT_TRUE (good.isValid());

    for (auto* source : { "tall.png", "broken.png", "truncated.png", "damaged.png", "fifo.png", "missing.png", "../Elsewhere/good.png",
                          "/etc/hostname" })
    {
        SCOPED_TRACE (source);
        applyLayoutFile (root, skin.writeLayout ("<comp name='button' source='" + juce::String (source) + "'/>"), 0, 1.0f);
        // JUCE images compare equal only when they share the same pixel data, so this also rules
        // out a reload of an equal picture.
        EXPECT_EQ (button.getStripImage(), good);
    }
}

TEST (LayoutApplierTest, AnImageTagNamesTheAttributeTheImageComesFrom)
{
    const TestSkin skin ("Tags");
    skin.writeImage ("a.png", 10, 20);
    skin.writeImage ("b.png", 30, 40);
    StripImageButton button ("button");
    // The property redirects the lookup from "source" to "image", so the width must be 30 from
    // b.png and not 10 from a.png.
    button.getProperties().set ("imageTag", "image");
    juce::Component root;
    root.addAndMakeVisible (button);
    applyLayoutFile (root, skin.writeLayout ("<comp name='button' source='a.png' image='b.png'/>"), 0, 1.0f);
    EXPECT_EQ (button.getStripImage().getWidth(), 30);
}

TEST (LayoutApplierTest, AKeyboardTakesItsKeyImagesAndTheKeyWidth)
{
    const TestSkin skin ("Keys");
    skin.writeImage ("white.png", 12, 160);
    skin.writeImage ("white@2.png", 24, 320);
    skin.writeImage ("black.png", 8, 100);
    skin.writeImage ("first.png", 12, 160);
    juce::MidiKeyboardState state;
    OrvaneKeyboardComponent keyboard (state, juce::KeyboardComponentBase::horizontalKeyboard);
    keyboard.setName ("keyboard");
    juce::Component root;
    root.addAndMakeVisible (keyboard);
    // Each white key has its own attribute; all name one file here, since only the width of A
    // matters.
    const juce::String whites = "whiteKeyA='white.png' whiteKeyB='white.png' whiteKeyC='white.png' whiteKeyD='white.png' "
                                "whiteKeyE='white.png' whiteKeyF='white.png' whiteKeyG='white.png'";

    // No centre black key named: none; the first key; the width of A at half in HD.
    applyLayoutFile (root, skin.writeLayout ("<comp name='keyboard' x='0' y='0' w='348' h='80' blackKeyLeft='black.png' "
                                             "blackKeyRight='black.png' firstKey='first.png' " + whites + "/>"),
                     1, 1.0f);
    EXPECT_TRUE (keyboard.blackKeyLeftImage.isValid());
    EXPECT_FALSE (keyboard.blackKeyCenterImage.isValid());
    EXPECT_TRUE (keyboard.firstKeyImage.isValid());
    EXPECT_TRUE (keyboard.whiteKeysHighResolution);
    // The HD flag picks the 24 pixel "@2" image, which counts at half: 12.
    EXPECT_FLOAT_EQ (keyboard.getKeyWidth(), 12.0f);
    EXPECT_EQ (keyboard.getBounds(), juce::Rectangle<int> (0, 0, 348, 80));

    // A key image that cannot be read keeps the key's image.
    const auto left = keyboard.blackKeyLeftImage;
    // This path leads out of the skin folder. The entry has no bounds either, yet its white keys
    // still apply.
    applyLayoutFile (root, skin.writeLayout ("<comp name='keyboard' blackKeyLeft='../Other/black.png' " + whites + "/>"),
                     0, 1.5f);
    EXPECT_EQ (keyboard.blackKeyLeftImage, left);
    // The key width follows the scale: 12 * 1.5 = 18.
    EXPECT_FLOAT_EQ (keyboard.getKeyWidth(), 18.0f);
}

TEST (LayoutApplierTest, AMalformedOrHostileLayoutChangesNothing)
{
    const TestSkin skin ("Malformed");
    // The pipe and the link get folders of their own, because each stands in for a file called
    // layout.xml.
    const auto fifo = skin.getFolder().getChildFile ("fifo/layout.xml");
    fifo.getParentDirectory().createDirectory();
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zero = skin.getFolder().getChildFile ("zero/layout.xml");
    zero.getParentDirectory().createDirectory();
    // This device never reaches an end, so reading it whole would not finish.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zero, true));
    const auto knobEntry = juce::String ("<comp name='knob' x='9' y='9' w='9' h='9'/>");

    // In the first two layouts the knob's entry comes before the trouble. Bounds that stay put
    // therefore show that the document is refused as a whole and not applied up to the error. The
    // 100000 nested elements would cost a recursive parser a stack frame for each level.
    const juce::File layouts[] = {
        skin.writeText ("layout.xml", "<layout><comp name='knob' x='9' y='9' w='9' h='9'>"),
        skin.writeText ("deep/layout.xml", "<layout>" + knobEntry + juce::String::repeatedString ("<a>", 100000)
                                               + juce::String::repeatedString ("</a>", 100000) + "</layout>"),
        fifo,
        zero,
    };

    for (const auto& layout : layouts)
    {
        juce::Component root;
        std::unique_ptr<juce::Component> knob;
        addNamed (root, knob, "knob").setBounds (1, 2, 3, 4);
        applyLayoutFile (root, layout, 0, 1.0f);
        EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (1, 2, 3, 4)) << layout.getFullPathName();
    }
}
} // namespace
