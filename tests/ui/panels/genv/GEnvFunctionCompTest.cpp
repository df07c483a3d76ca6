/*
 * Tests the envelope's node editor at 160 by 80 pixels by painting it into an image and reading
 * single pixels, by drawing steps and by sending hand-made mouse events. The editor changes the
 * fixture's envelope directly, so results are read from its nodes and values. Both coordinates run
 * from 0 to 1, with 1 at the top.
 */
#include "ui/panels/genv/GEnvFunctionComp.h"

#include "support/ComponentImages.h"
#include "support/MessageLoop.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
struct NodeEditor : ::testing::Test
{
    PyxGEnv envelope { "G-Env 1" };
    GEnvFunctionComp editor { envelope };

    NodeEditor() { editor.setSize (160, 80); }

    // Writes the nodes in order as "x,y" pairs, so a comparison also catches extra or missing
    // ones. A new envelope reads "0,0.5 1,0.5".
    juce::String describeNodes() const
    {
        juce::String text;

        for (int i = 0; i < envelope.getNumNodes(); ++i)
            text << envelope.getNode (i)->x << "," << envelope.getNode (i)->y << " ";

        return text.trim();
    }
};

TEST_F (NodeEditor, ANewEnvelopeShowsSevenLinesEachWayAndABrighterCentreLine)
{
    // Eight cells have seven lines between them, and a single cell has none.
    EXPECT_EQ (GEnvFunctionComp::gridRows (80, 8).size(), 7);
    EXPECT_EQ (GEnvFunctionComp::gridRows (160, 8).size(), 7);
    EXPECT_TRUE (GEnvFunctionComp::gridRows (80, 1).isEmpty());

    // A new envelope is flat at 0.5, right on the centre line, and its curve would falsify the
    // brightness read there.
    for (int i = 0; i < envelope.getNumNodes(); ++i)
        envelope.setNodeValue (envelope.getNode (i), 1.0f); // the curve along the top

    // A column between the first two vertical lines: the third row, the
    // centre line and the space between them.
    const auto plot = editor.getPlotArea();
    const auto x = plot.getX() + GEnvFunctionComp::gridRows (plot.getWidth(), 8)[0] + 5;
    const auto rows = GEnvFunctionComp::gridRows (plot.getHeight(), 8);
    // Index 3 is the middle one of seven lines, index 2 its neighbour above.
    const auto row = plot.getY() + rows[2], centre = plot.getY() + rows[3];

    const auto image = pyx::test::paintToImage (editor);
    const auto gridAlpha = image.getPixelAt (x, row).getAlpha();
    EXPECT_GT (gridAlpha, 0);
    EXPECT_GT (image.getPixelAt (x, centre).getAlpha(), gridAlpha);
    EXPECT_EQ (image.getPixelAt (x, (row + centre) / 2).getAlpha(), 0);
}

// The unit square lies inside the editor by a node's radius: the end nodes'
// rings, and a node at the top, are drawn whole.
TEST_F (NodeEditor, NodesAtTheEdgesAreDrawnWhole)
{
    // A grid of one cell draws no inner lines, so a coloured pixel beside a node cannot come from
    // the grid.
    envelope.setGridSizeH (1);
    envelope.setGridSizeV (1);
    envelope.addNode (0, true, 0.5f, 1.0f, 0.0f);

    const auto image = pyx::test::paintToImage (editor);

    for (auto [x, y] : { std::pair { 0.0f, 0.5f }, { 1.0f, 0.5f }, { 0.5f, 1.0f } })
    {
        const auto centre = editor.toPixels ({ x, y }).roundToInt();
        // Pixel n spans n to n + 1, so the pixels 5 to the left and 4 to the right of a centre are
        // equally far from it.
        const auto outside = y == 1.0f ? centre.translated (0, -5) : centre.translated (x == 0.0f ? -5 : 4, 0);
        EXPECT_TRUE (editor.getLocalBounds().contains (outside)) << x << "," << y;
        EXPECT_GT (image.getPixelAt (outside.x, outside.y).getAlpha(), 0) << x << "," << y;
    }
}

TEST_F (NodeEditor, StepsWithOneColumnCoverTheWholeEnvelope)
{
    envelope.addNode (0, true, 0.3f, 0.2f, 0.0f);
    envelope.addNode (0, true, 0.7f, 0.9f, 0.5f);
    envelope.setGridSizeH (1);

    // With one column the step reaches from 0 to 1: both inner nodes vanish and the two end nodes
    // take the value.
    editor.paintStep (0.5f, 0.25f, false);
    EXPECT_EQ (describeNodes(), "0,0.25 1,0.25");
}

TEST_F (NodeEditor, RepaintingAColumnReusesItsStepNodes)
{
    editor.paintStep (0.3f, 0.8f, false);
    const auto count = envelope.getNumNodes();
    // The two end nodes plus four that the step adds.
    EXPECT_EQ (count, 6);
    EXPECT_FLOAT_EQ (envelope.getValueAt (0.3f), 0.8f);

    editor.paintStep (0.3f, 0.1f, false);
    EXPECT_EQ (envelope.getNumNodes(), count);
    EXPECT_FLOAT_EQ (envelope.getValueAt (0.3f), 0.1f);
    // 0.6 lies outside the painted column and keeps the original value.
    EXPECT_FLOAT_EQ (envelope.getValueAt (0.6f), 0.5f);
}

TEST_F (NodeEditor, EndNodesCannotBeDeletedAndDoubleClicksAddInnerNodes)
{
    pyx::test::click (editor, { 0.0f, 40.0f }, {});
    // Height 40 is the middle of the editor, level with the end nodes. The count must stay at 2,
    // with no end node deleted and no new one added beside it.
    editor.mouseDoubleClick (pyx::test::makeMouseEvent (editor, { 0.0f, 40.0f }, {}, { 0.0f, 40.0f }, 2));
    editor.mouseDoubleClick (pyx::test::makeMouseEvent (editor, { 160.0f, 40.0f }, {}, { 160.0f, 40.0f }, 2));
    EXPECT_EQ (envelope.getNumNodes(), 2);

    const auto inner = editor.toPixels ({ 0.5f, 0.75f });
    editor.mouseDoubleClick (pyx::test::makeMouseEvent (editor, inner, {}, inner, 2));
    EXPECT_EQ (describeNodes(), "0,0.5 0.5,0.75 1,0.5");
}

TEST_F (NodeEditor, HoverIsForgottenWhenTheNodesAreReplaced)
{
    envelope.addNode (0, true, 0.5f, 0.5f, 0.0f);
    editor.mouseMove (pyx::test::makeMouseEvent (editor, { 80.0f, 40.0f }, {}));
    ASSERT_NE (editor.getHoveredNode(), nullptr);

    juce::XmlElement preset ("GenvPreset");
    // The preset has three nodes, as many as the envelope has now, so comparing counts would not
    // reveal that the hovered node was replaced.
    for (auto [x, y] : { std::pair { 0.0f, 0.1f }, { 0.5f, 0.4f }, { 1.0f, 0.9f } })
    {
        auto* node = preset.createNewChildElement ("node");
        node->setAttribute ("x", x);
        node->setAttribute ("y", y);
        node->setAttribute ("c", 0.0);
        node->setAttribute ("s", 0);
    }

    envelope.restoreFromXml (preset);
    // Gives the editor time to hear of the restored envelope and drop its pointers to the former
    // nodes.
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (editor.getHoveredNode(), nullptr);
    EXPECT_EQ (editor.getHoveredSegment(), nullptr);
}
} // namespace
