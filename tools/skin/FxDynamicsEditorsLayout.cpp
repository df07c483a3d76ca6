// The module editors of the dynamics, volume shaper and distortion types,
// inside their types' slot panel layouts ("FX/<folder>/layout.xml"): each
// table here writes to its type's file after the slot panel's own rows. The
// editor fills the panel below the slot's gains (y 98 on) and left of its
// output meters (x 296 at most).

#include "effects/rack/EffectTypes.h"
#include "effects/rack/distortion/DistortionKinds.h"
#include "tools/skin/SkinLayoutTable.h"
#include "ui/effects/editors/distortion/DistortionEditor.h"
#include "ui/effects/editors/dynamics/MultibandDynamicsEditor.h"

namespace pyx::skin
{
namespace
{
using K = Kind;

constexpr int panelWidth = 326, panelHeight = 268;
constexpr int top = 98, bottom = 262, left = 8, right = 296;

// The level meters show -60 .. +10 dB over their height; a threshold lies
// over its meters so that its markers point at its level there. The markers
// reach 4 px beyond the slider's range at either end.
constexpr float meterMinDb = -60.0f, meterMaxDb = 10.0f;
constexpr int markerHalfHeight = 4;

LayoutRow thresholdOver (const juce::String& name, int x, int w, int meterY, int meterH, float minDb, float maxDb)
{
    const auto pixelsPerDb = (float) meterH / (meterMaxDb - meterMinDb);
    const auto y = meterY + juce::roundToInt ((meterMaxDb - maxDb) * pixelsPerDb) - markerHalfHeight;
    const auto h = juce::roundToInt ((maxDb - minDb) * pixelsPerDb) + 2 * markerHalfHeight;
    return { name, "", x, y, w, h, "", K::place };
}

LayoutRow section (int x, int w, const juce::String& title, int y = top, int h = bottom - top)
{
    return { "", "", x, y, w, h, title, K::section };
}

LayoutRow background (const juce::String& name)
{
    return { name, "", 0, 0, panelWidth, panelHeight, "", K::background };
}

// The input meters with the threshold over them, and the reduction bar: the
// left column of the compressor and the limiter.
std::vector<LayoutRow> levelColumn (const juce::String& threshold, float minDb)
{
    constexpr int meterY = 124, meterH = 112;
    return {
        section (left, 72, "Level"),
        { "meterL",  "", 24, meterY, 6, meterH, "", K::meter },
        { "meterR",  "", 32, meterY, 6, meterH, "", K::meter },
        thresholdOver (threshold, 18, 26, meterY, meterH, minDb, 0.0f),
        { "", "", 23, meterY + meterH + 4, 20, 12, "IN", K::text },
        { "grMeter", "", 52, meterY, 8, meterH, "GR", K::meter },
    };
}

// The compressor's and the limiter's rows: the level column, then their
// own controls.
std::vector<LayoutRow> singleBandRows (const juce::String& threshold, float minDb,
                                       const std::vector<LayoutRow>& controls)
{
    auto rows = levelColumn (threshold, minDb);
    rows.insert (rows.begin(), background ("background"));
    rows.insert (rows.end(), controls.begin(), controls.end());
    return rows;
}

std::vector<LayoutRow> compressorRows()
{
    return singleBandRows ("thresholdSlider", -40.0f, {
        // name               parent x    y    w   h   label      kind
        section (84, 212, "Compressor"),
        { "ratioSlider",      "", 100, 124, 40, 40, "RATIO",   K::knob },
        { "attackSlider",     "", 164, 124, 40, 40, "ATTACK",  K::knob },
        { "relesaseSlider",   "", 228, 124, 40, 40, "RELEASE", K::knob },
        { "makeupSlider",     "", 100, 192, 40, 40, "MAKEUP",  K::knob },
        { "autoRelButton",    "", 236, 204, 24, 16, "AUTO",    K::toggle },
    });
}

std::vector<LayoutRow> limiterRows()
{
    return singleBandRows ("sliderThreshold", -60.0f, {
        // name               parent x    y    w    h   label         kind
        section (84, 212, "Limiter"),
        { "sliderRelease",    "", 108, 122, 24, 104, "RELEASE",    K::fader },
        { "sliderLookahead",  "", 172, 122, 24, 104, "",           K::fader },
        { "",                 "", 157, 227, 64,  13, "LOOK AHEAD", K::text },
        { "",                 "", 228, 150, 60,  12, "SOFT CLIP",  K::text },
        { "buttonSoftclip",   "", 236, 166, 24,  16, "",           K::toggle },
    });
}

// Three band columns (meters, threshold, reduction bar, gain) and the
// shared ratio and rate.
std::vector<LayoutRow> multibandRows (bool limiter)
{
    constexpr int bandStep = 74, bandWidth = 70, meterY = 126, meterH = 104;
    std::vector<LayoutRow> rows { background (MultibandDynamicsEditor::backgroundNameOf (limiter ? MultibandDynamics::limiterMode
                                                                                         : MultibandDynamics::compressorMode)) };
    const char* bandTitles[] = { "Low", "Mid", "High" };

    for (int b = 0; b < 3; ++b)
    {
        const auto n = juce::String (b + 1);
        const auto x = left + b * bandStep;
        rows.push_back (section (x, bandWidth, bandTitles[b]));
        rows.push_back ({ "inputMeter" + n, "", x + 8, meterY, 6, meterH, "", K::meter });
        rows.push_back (thresholdOver ("thresholdSlider" + n, x + 2, 18, meterY, meterH, -40.0f, 0.0f));
        rows.push_back ({ "grMeter" + n, "", x + 22, meterY, 8, meterH, "", K::meter });
        rows.push_back ({ "outputMeter" + n, "", x + 34, meterY, 6, meterH, "", K::meter });
        rows.push_back ({ "", "", x + 6, meterY + meterH + 4, 34, 12, "LEVEL", K::text });
        rows.push_back ({ "gainSlider" + n, "", x + 42, meterY - 4, 24, meterH + 8, "GAIN", K::fader });
    }

    const auto x = left + 3 * bandStep;
    rows.push_back (section (x, right - x, ""));
    rows.push_back ({ "sliderRatio", "", x + 6, meterY - 4, 24, meterH + 8, "RATIO", K::fader });
    rows.push_back ({ "sliderRate", "", x + 38, meterY - 4, 24, meterH + 8, "RATE", K::fader });
    return rows;
}

std::vector<LayoutRow> volumeShaperRows()
{
    return {
        // name                parent x    y    w   h   label          kind
        background ("background"),
        section (left, 140, "Sync"),
        { "SyncTypeButton1",   "",  20, 122, 24, 16, "HOST SYNC",  K::toggle },
        { "SyncTypeButton2",   "",  20, 144, 24, 16, "RETRIGGER",  K::toggle },
        { "SyncTypeButton3",   "",  20, 166, 24, 16, "ONE SHOT",   K::toggle },
        { "sliderSyncValue",   "",  58, 196, 40, 40, "LENGTH",     K::knob },
        section (152, right - 152, "Curve"),
        { "EnvShapeButton1",   "", 164, 122, 24, 16, "QUARTER",    K::toggle },
        { "EnvShapeButton2",   "", 164, 144, 24, 16, "HALF",       K::toggle },
        { "EnvShapeButton3",   "", 164, 166, 24, 16, "HALF SHARP", K::toggle },
        { "sliderPhase",       "", 204, 196, 40, 40, "PHASE",      K::knob },
    };
}

// The drive row and the kind's own row, titled and labelled as the kind
// names its controls; the guitar combo adds its cabinet switch.
std::vector<LayoutRow> distortionRows (int kind)
{
    constexpr int rowHeight = 80, columns[] = { 28, 100, 172 };
    const auto algorithm = pyx::distortion::createKind (kind);
    const auto lower = top + rowHeight + 4;

    std::vector<LayoutRow> rows {
        background (DistortionEditor::backgroundNameOf (kind)),
        section (left, right - left, "Drive", top, rowHeight),
        { "sliderGain",      "", columns[0], top + 20, 40, 40, "DRIVE",    K::knob },
        { "sliderFeedback",  "", columns[1], top + 20, 40, 40, "FEEDBACK", K::knob },
        { "sliderResonance", "", columns[2], top + 20, 40, 40, "FB FREQ",  K::knob },
        section (left, right - left, algorithm->getName(), lower, rowHeight),
    };

    for (int k = 0; k < 3; ++k)
        rows.push_back ({ "sliderParameter" + juce::String (k + 1), "", columns[k], lower + 20, 40, 40,
                          algorithm->getControlName (k).toUpperCase(), K::knob });

    if (kind == DistortionEditor::cabinetSwitchKind)
        rows.push_back ({ "buttonCabOn", "", 240, lower + 32, 24, 16, "CAB", K::toggle });

    return rows;
}

// The layout file of a type's slot panel.
juce::String layoutFileOf (int type)
{
    for (const auto& entry : fxLayoutFolders())
        if (entry.typeName == effectTypeNames[type])
            return "FX/" + entry.folder + "/layout.xml";

    return {};
}
} // namespace

std::vector<LayoutTable> fxDynamicsEditorLayouts()
{
    namespace fx = pyx::effects;
    std::vector<LayoutTable> tables {
        { layoutFileOf (fx::compressor), compressorRows() },
        { layoutFileOf (fx::limiter), limiterRows() },
        { layoutFileOf (fx::multibandLimiter), multibandRows (true) },
        { layoutFileOf (fx::multibandCompressor), multibandRows (false) },
        { layoutFileOf (fx::volumeShaper), volumeShaperRows() },
    };

    for (int kind = 0; kind < fx::numDistortionTypes; ++kind)
        tables.push_back ({ layoutFileOf (fx::firstDistortion + kind), distortionRows (kind) });

    return tables;
}
} // namespace pyx::skin
