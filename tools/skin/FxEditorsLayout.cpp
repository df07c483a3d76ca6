// The editors of the modulation, spatial, convolution, reverb and delay
// effects inside their slot panels: one block of rows per type, merged into
// that type's "FX/<folder>/layout.xml" after the slot panel's own rows. Each
// editor's "background" covers the panel and carries every label of the
// file, since the panel's own backdrop is hidden behind a hosted editor. The
// editor's controls sit in one frame under the panel's gains, on a grid of
// four knob columns.

#include "effects/rack/EffectTypes.h"
#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
using K = Kind;

constexpr int panelWidth = 326, panelHeight = 268;
constexpr int frameX = 8, frameY = 98, frameW = 288, frameH = 164;
constexpr int knobSize = 40, columnX = 28, columnStep = 70;
constexpr int upperRow = 116, lowerRow = 188, singleRow = 152;

constexpr int columnOf (int column) { return columnX + column * columnStep; }

LayoutRow knobAt (const char* name, int column, int y, const char* label)
{
    return { name, "", columnOf (column), y, knobSize, knobSize, label, K::knob };
}

// One of three knobs of a single row, centred under the four columns.
LayoutRow centredKnobAt (const char* name, int index, const char* label)
{
    return { name, "", columnOf (index) + columnStep / 2, singleRow, knobSize, knobSize, label, K::knob };
}

// A switch beside a knob spot, centred on the knobs' row.
LayoutRow toggleAt (const char* name, int column, int y, const char* label)
{
    return { name, "", columnOf (column), y + 12, 24, 16, label, K::toggle };
}

std::vector<LayoutRow> chorusRows()
{
    return { knobAt ("sliderRate", 0, upperRow, "RATE"),         knobAt ("sliderDepth", 1, upperRow, "DEPTH"),
             knobAt ("sliderMinDelay", 2, upperRow, "DELAY"),    knobAt ("sliderFeedback", 3, upperRow, "FEEDBACK"),
             knobAt ("sliderHpVol", 0, lowerRow, "HP LEVEL"),    knobAt ("sliderHiPass", 1, lowerRow, "HP CUTOFF") };
}

// The free rate and the tempo division share one spot; sync shows one.
std::vector<LayoutRow> phaserRows()
{
    return { knobAt ("sliderPoles", 0, upperRow, "STAGES"),   knobAt ("sliderFreq", 1, upperRow, "FREQUENCY"),
             knobAt ("sliderFeedback", 2, upperRow, "FEEDBACK"), knobAt ("sliderPhase", 3, upperRow, "PHASE"),
             knobAt ("sliderRate", 0, lowerRow, "RATE"),      knobAt ("sliderSync", 0, lowerRow, ""),
             knobAt ("sliderAmount", 1, lowerRow, "AMOUNT"),  toggleAt ("buttonSync", 2, lowerRow, "SYNC") };
}

std::vector<LayoutRow> ensembleRows()
{
    return { knobAt ("sliderRate", 0, upperRow, "RATE"),           knobAt ("sliderDepth", 1, upperRow, "DEPTH"),
             knobAt ("sliderMinDelay", 2, upperRow, "DELAY"),      knobAt ("sliderFeedback", 3, upperRow, "FEEDBACK"),
             knobAt ("sliderVariations1", 0, lowerRow, "VAR 1"),   knobAt ("sliderVariations2", 1, lowerRow, "VAR 2") };
}

std::vector<LayoutRow> disperserRows()
{
    return { centredKnobAt ("sliderNumPoles", 0, "POLES"), centredKnobAt ("sliderFrequency", 1, "FREQUENCY"),
             centredKnobAt ("sliderResonance", 2, "RES") };
}

std::vector<LayoutRow> dimensionExpanderRows()
{
    return { centredKnobAt ("sliderLfoRate", 0, "RATE"), centredKnobAt ("sliderLfoDepth", 1, "DEPTH"),
             centredKnobAt ("sliderDelayLength", 2, "DELAY") };
}

std::vector<LayoutRow> convolutionRows()
{
    return { { "convolutionFilesMenu", "", columnOf (1) - 8, upperRow + 10, 196, 20, "IMPULSE", K::field },
             knobAt ("highPassSlider", 1, lowerRow - 12, "LOW CUT"), knobAt ("lowPassSlider", 2, lowerRow - 12, "HIGH CUT") };
}

std::vector<LayoutRow> lumivexRows()
{
    return { knobAt ("sliderSize", 0, upperRow, "SIZE"),    knobAt ("sliderDiffusion", 1, upperRow, "DIFFUSION"),
             knobAt ("sliderWidth", 2, upperRow, "WIDTH"),  knobAt ("sliderDrive", 0, lowerRow, "DRIVE"),
             knobAt ("sliderHighPass", 1, lowerRow, "TONE") };
}

// The decay knob with its readout close beside it, level with the knob's
// centre: the time it sets, shown as its own; then the reverb's other knobs.
std::vector<LayoutRow> decayRows()
{
    return { knobAt ("decaySlider", 0, upperRow, "DECAY"),
             { "decayLabel", "", columnOf (0) + knobSize + 6, upperRow + knobSize / 2 - 10, 56, 20, "", K::number } };
}

std::vector<LayoutRow> hallRows()
{
    auto rows = decayRows();
    rows.insert (rows.end(), { knobAt ("sizeSlider", 2, upperRow, "SIZE"),
                               knobAt ("earlyLateSlider", 3, upperRow, "EARLY/LATE"),
                               knobAt ("modAmountSlider", 0, lowerRow, "MOD"),
                               knobAt ("highPassSlider", 1, lowerRow, "LOW SHELF"),
                               knobAt ("lowPassSlider", 2, lowerRow, "HIGH SHELF") });
    return rows;
}

std::vector<LayoutRow> plateRows()
{
    auto rows = decayRows();
    rows.insert (rows.end(), { knobAt ("sizeSlider", 2, upperRow, "SIZE"),
                               knobAt ("earlyLevelSlider", 3, upperRow, "DIFFUSION"),
                               knobAt ("modAmountSlider", 0, lowerRow, "MOD"),
                               knobAt ("highPassSlider", 1, lowerRow, "HIGH DAMP"),
                               knobAt ("lowPassSlider", 2, lowerRow, "LOW DAMP") });
    return rows;
}

// "Delay" and "Ping-Pong": the eight division buttons over the knobs; the
// time in milliseconds and the division share one spot.
std::vector<LayoutRow> delayRows()
{
    constexpr int buttonsY = 108, knobsY = 138, lowerY = 198;
    constexpr const char* divisions[] = { "1/16", "1/8", "3/16", "1/4", "5/16", "3/8", "1/2", "1 BAR" };
    std::vector<LayoutRow> rows;

    for (int k = 0; k < 8; ++k)
        rows.push_back ({ "syncButton" + juce::String (k + 1), "", 20 + k * 33, buttonsY, 30, 16, divisions[k], K::tab });

    rows.insert (rows.end(), { knobAt ("sliderDelayMs", 0, knobsY, "TIME"),     knobAt ("sliderSyncValue", 0, knobsY, ""),
                               knobAt ("sliderFeedback", 1, knobsY, "FEEDBACK"), knobAt ("sliderOffset", 2, knobsY, "OFFSET"),
                               knobAt ("sliderSpread", 3, knobsY, "SPREAD"),     knobAt ("sliderHighPass", 0, lowerY, "HIGH PASS"),
                               knobAt ("sliderLowPass", 1, lowerY, "LOW PASS"),  toggleAt ("buttonSyncOn", 2, lowerY, "SYNC") });
    return rows;
}

// "Dual Delay": a left and a right time, each a pair of knobs at one spot.
std::vector<LayoutRow> dualDelayRows()
{
    return { knobAt ("sliderDelayL", 0, upperRow, "TIME L"),       knobAt ("sliderDelayR", 1, upperRow, "TIME R"),
             knobAt ("sliderFeedback", 2, upperRow, "FEEDBACK"),   knobAt ("sliderOffset", 3, upperRow, "OFFSET"),
             knobAt ("sliderHighPass", 0, lowerRow, "HIGH PASS"),  knobAt ("sliderLowPass", 1, lowerRow, "LOW PASS"),
             knobAt ("sliderSpread", 2, lowerRow, "SPREAD"),       toggleAt ("buttonSyncOn", 3, lowerRow, "SYNC") };
}

struct EditorBlock
{
    int type;
    std::vector<LayoutRow> (*rows)();
};

constexpr EditorBlock editorBlocks[] {
    { pyx::effects::chorus, chorusRows },
    { pyx::effects::phaser, phaserRows },
    { pyx::effects::ensemble, ensembleRows },
    { pyx::effects::disperser, disperserRows },
    { pyx::effects::dimensionExpander, dimensionExpanderRows },
    { pyx::effects::convolution, convolutionRows },
    { pyx::effects::lumivex, lumivexRows },
    { pyx::effects::hall, hallRows },
    { pyx::effects::plate, plateRows },
    { pyx::effects::delay, delayRows },
    { pyx::effects::pingPong, delayRows },
    { pyx::effects::dualDelay, dualDelayRows },
};
} // namespace

std::vector<LayoutTable> fxEffectEditorLayouts()
{
    std::vector<LayoutTable> tables;

    for (const auto& block : editorBlocks)
    {
        std::vector<LayoutRow> rows { { "background", "", 0, 0, panelWidth, panelHeight, "", K::background },
                                      { "", "", frameX, frameY, frameW, frameH, "", K::section } };
        const auto own = block.rows();
        rows.insert (rows.end(), own.begin(), own.end());
        for (const auto& entry : fxLayoutFolders())
            if (entry.typeName == effectTypeNames[block.type])
                tables.push_back ({ "FX/" + entry.folder + "/layout.xml", rows });
    }

    return tables;
}
} // namespace pyx::skin
