// The synthesizer's own panels inside the places the main window gives them:
// the oscillators, the sampler, the filters, the envelopes, the LFOs and the
// graphical envelopes, and the pop-ups of the modulation matrices and the
// large G-Env editor. Every row's parent is the panel it sits in.
//
// Small knobs stand on a 32-38 px pitch with their labels below; toggles carry
// their labels to the right; menus are recessed fields with their arrows
// beside them.

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
using K = Kind;

// The overlay pages' width, as the main page gives it.
constexpr int pageWidth = 632;

// The panel stacks from the top as the menu line at y 0, the display with two knob rows beside it
// at y 22 and 60, the source toggles at y 98 and the last knobs at y 122, although the source
// toggles are listed after those knobs. Knobs beside the display step by 38 px (142, 180, 218,
// 256, 294) and the bottom ones by 32 px (0 to 256), so a new knob has to keep the pitch of its
// row to leave room for its label.
std::vector<LayoutRow> wavetableRows()
{
    constexpr auto p = "PyxWavetableOscComponent";
    // Toggles are 16 px high beside 24 px knobs, so one that shares a knob row starts 4 px lower
    // to keep a common centre line: the knobs at y 122 and the BYP toggle at y 126 both centre on
    // 134. The POS and PHASE captions, 38 px wide from x 135, centre on 154, as does the 24 px
    // knob at x 142. In the source row a toggle at x 16 ends at 40 and its caption starts at 43;
    // the second slot repeats this with 58, 82 and 85, and its widest caption ends at 108, clear
    // of the SUB WAVE heading at 119.
    return {
        // name                             parent  x    y    w    h  label     kind
        { "oscWavetableComboBox",           p,      0,   0, 126,  16, "",       K::field },
        { "oscWavetableComboBoxArrows",     p,    130,   0,  28,  16, "",       K::place },
        { "hdButton",                       p,    166,   0,  24,  16, "HD",     K::toggle },
        { "3DButton",                       p,    212,   0,  24,  16, "3D",     K::toggle },
        { "oscRetrigButton",                p,    258,   0,  24,  16, "RTRG",   K::toggle },
        { "wavetableDisplay",               p,      0,  22, 132,  70, "",       K::display },

        // The 3D tables' position and the others' phase share one spot; each
        // knob brings its own caption.
        { "morphKnob",                      p,    142,  22,  24,  24, "",       K::smallKnob },
        { "phaseKnob",                      p,    142,  22,  24,  24, "",       K::smallKnob },
        { "morphKnobTitle",                 p,    135,  47,  38,  11, "POS",    K::caption },
        { "phaseKnobTitle",                 p,    135,  47,  38,  11, "PHASE",  K::caption },
        { "pulseWidthKnob",                 p,    180,  22,  24,  24, "PW",     K::smallKnob },
        { "syncKnob",                       p,    218,  22,  24,  24, "SYNC",   K::smallKnob },
        { "fmKnob",                         p,    256,  22,  24,  24, "FM",     K::smallKnob },
        { "subKnob",                        p,    294,  22,  24,  24, "SUB",    K::smallKnob },
        { "numVoicesKnob",                  p,    142,  60,  24,  24, "UNI",    K::smallKnob },
        { "detuneKnob",                     p,    180,  60,  24,  24, "DET",    K::smallKnob },
        { "shapeKnob",                      p,    218,  60,  24,  24, "SHAPE",  K::smallKnob },
        { "widthKnob",                      p,    256,  60,  24,  24, "WIDTH",  K::smallKnob },
        { "panKnob",                        p,    294,  60,  24,  24, "PAN",    K::smallKnob },

        { "oscGainKnob",                    p,      0, 122,  24,  24, "GAIN",   K::smallKnob },
        { "filterMixKnob",                  p,     32, 122,  24,  24, "FILT",   K::smallKnob },
        { "velocitySensitivityKnob",        p,     64, 122,  24,  24, "VEL",    K::smallKnob },
        { "morphVelocitySensitivityKnob",   p,     96, 122,  24,  24, "MVEL",   K::smallKnob },
        { "keyTrackAmountKnob",             p,    128, 122,  24,  24, "KEY",    K::smallKnob },
        { "vcoKnob",                        p,    160, 122,  24,  24, "VCO",    K::smallKnob },
        { "octaveKnob",                     p,    192, 122,  24,  24, "OCT",    K::smallKnob },
        { "semiKnob",                       p,    224, 122,  24,  24, "SEMI",   K::smallKnob },
        { "fineKnob",                       p,    256, 122,  24,  24, "FINE",   K::smallKnob },
        { "filterBypassButton",             p,    284, 126,  24,  16, "BYP",    K::toggle },

        // The FM sources and the sub oscillator's wave share one row, each
        // group after its heading. Each panel offers two FM sources at most
        // (the first oscillator 2 and 3, the second 3 and the sub, the third
        // the sub), so its own come first; each caption is its text's width,
        // right of its toggle, and comes and goes with it.
        { "",                               p,      0, 100,  14,  12, "FM",       K::text },
        { "osc1FMSourceOsc2Button",         p,     16,  98,  24,  16, "",         K::toggle },
        { "osc1FMSourceOsc2Title",          p,     43, 101,   9,  12, "2",        K::caption },
        { "osc1FMSourceOsc3Button",         p,     58,  98,  24,  16, "",         K::toggle },
        { "osc1FMSourceOsc3Title",          p,     85, 101,   9,  12, "3",        K::caption },
        { "osc1FMSourceSubButton",          p,     58,  98,  24,  16, "",         K::toggle },
        { "osc1FMSourceSubTitle",           p,     85, 101,  23,  12, "SUB",      K::caption },
        { "osc2FMSourceOsc2Button",         p,     16,  98,  24,  16, "",         K::toggle },
        { "osc2FMSourceOsc2Title",          p,     43, 101,   9,  12, "2",        K::caption },
        { "osc2FMSourceOsc3Button",         p,     16,  98,  24,  16, "",         K::toggle },
        { "osc2FMSourceOsc3Title",          p,     43, 101,   9,  12, "3",        K::caption },
        { "osc2FMSourceSubButton",          p,     58,  98,  24,  16, "",         K::toggle },
        { "osc2FMSourceSubTitle",           p,     85, 101,  23,  12, "SUB",      K::caption },
        { "osc3FMSourceOsc2Button",         p,     16,  98,  24,  16, "",         K::toggle },
        { "osc3FMSourceOsc2Title",          p,     43, 101,   9,  12, "2",        K::caption },
        { "osc3FMSourceOsc3Button",         p,     58,  98,  24,  16, "",         K::toggle },
        { "osc3FMSourceOsc3Title",          p,     85, 101,   9,  12, "3",        K::caption },
        { "osc3FMSourceSubButton",          p,     16,  98,  24,  16, "",         K::toggle },
        { "osc3FMSourceSubTitle",           p,     43, 101,  23,  12, "SUB",      K::caption },

        { "",                               p,    119, 100,  48,  12, "SUB WAVE", K::text },
        { "subSquareButton",                p,    168,  98,  24,  16, "SQR",      K::toggle },
        { "subTriangleButton",              p,    222,  98,  24,  16, "TRI",      K::toggle },
        { "subSineButton",                  p,    272,  98,  24,  16, "SIN",      K::toggle },
    };
}


// Both knob rows use a 34 px pitch, so the columns line up: START stands over KEY at x 34 and LOOP
// over OCT at x 102. REV takes the ninth column of the upper row, at 8 * 34 = 272.
std::vector<LayoutRow> samplerRows()
{
    constexpr auto p = "PyxSamplerOscComponent";
    // The file-missing component has exactly the bounds of the display, so the two must be moved
    // and resized together. LOOP is the label of two controls here, the loop start knob in the
    // upper row and the loop toggle in the lower one; the loop end knob is labelled END and stands
    // left of the loop start.
    return {
        // name                             parent  x    y    w    h  label     kind
        { "samplerOscComboBox",             p,      0,   0, 160,  16, "",       K::field },
        { "samplerOscComboBoxArrows",       p,    164,   0,  28,  16, "",       K::place },
        { "samplerClear",                   p,    200,   0,  44,  16, "CLEAR",  K::button },
        { "samplerRetrigButton",            p,    254,   0,  24,  16, "RTRG",   K::toggle },
        { "samplerDisplay",                 p,      0,  22, 328,  62, "",       K::display },
        { "samplerFileMissingComp",         p,      0,  22, 328,  62, "",       K::place },

        { "samplerHiPassKnob",              p,      0,  90,  24,  24, "HPF",    K::smallKnob },
        { "samplerStartKnob",               p,     34,  90,  24,  24, "START",  K::smallKnob },
        { "samplerLoopEndKnob",             p,     68,  90,  24,  24, "END",    K::smallKnob },
        { "samplerLoopStartKnob",           p,    102,  90,  24,  24, "LOOP",   K::smallKnob },
        { "samplerXFadeKnob",               p,    136,  90,  24,  24, "XFADE",  K::smallKnob },
        { "samplerPanKnob",                 p,    170,  90,  24,  24, "PAN",    K::smallKnob },
        { "samplerFilterMixKnob",           p,    204,  90,  24,  24, "FILT",   K::smallKnob },
        { "samplerGainKnob",                p,    238,  90,  24,  24, "GAIN",   K::smallKnob },
        { "samplerReverseButton",           p,    272,  94,  24,  16, "REV",    K::toggle },

        { "samplerVelocitySensitivityKnob", p,      0, 128,  24,  24, "VEL",    K::smallKnob },
        { "samplerKeyTrackAmountKnob",      p,     34, 128,  24,  24, "KEY",    K::smallKnob },
        { "samplerVcoKnob",                 p,     68, 128,  24,  24, "VCO",    K::smallKnob },
        { "samplerOctaveKnob",              p,    102, 128,  24,  24, "OCT",    K::smallKnob },
        { "samplerSemiKnob",                p,    136, 128,  24,  24, "SEMI",   K::smallKnob },
        { "samplerFineKnob",                p,    170, 128,  24,  24, "FINE",   K::smallKnob },
        { "samplerFilterBypassButton",      p,    210, 132,  24,  16, "BYP",    K::toggle },
        { "samplerLoopButton",              p,    260, 132,  24,  16, "LOOP",   K::toggle },
    };
}

// Builds ten rows for each of the two filters (number, menu, arrows and seven knobs) from one
// loop, then adds the four controls that belong to both, which makes 24 rows.
std::vector<LayoutRow> filterRows()
{
    constexpr auto p = "PyxFiltersComponent";
    std::vector<LayoutRow> rows;

    // Each pair holds the filter's number as text and the top of its block. The second block
    // starts at 62 because the first one's knobs end at 22 + 24 = 46 and their labels need the
    // space below that.
    for (auto [n, y] : { std::pair { "1", 0 }, std::pair { "2", 62 } })
    {
        // These name tables are indexed by filter, 0 or 1, and the knob table also by column.
        // Names are written out in full instead of being joined from a stem and a number, so a
        // renamed control has to be changed here for both filters.
        static const char* const menus[] = { "filterTypeComboBox1", "filterTypeComboBox2" };
        static const char* const arrows[] = { "filterTypeComboBoxArrows1", "filterTypeComboBoxArrows2" };
        static const char* const knobs[2][7] = {
            { "cutoffKnob1", "resKnob1", "driveKnob1", "prePostGainKnob1", "envKnob1", "filterVelocitySensitivityKnob1",
              "filterKeyTrackKnob1" },
            { "cutoffKnob2", "resKnob2", "driveKnob2", "prePostGainKnob2", "envKnob2", "filterVelocitySensitivityKnob2",
              "filterKeyTrackKnob2" },
        };
        // The labels pair with the columns of the knob table by position alone: column 3 is
        // prePostGainKnob1 or prePostGainKnob2 and takes GAIN. Reordering one list without the
        // other would put captions under the wrong knobs.
        static const char* const labels[] = { "CUT", "RES", "DRIVE", "GAIN", "ENV", "VEL", "KEY" };
        // The number is a plain C string, and comparing it directly with == would compare
        // addresses, so it goes through juce::String first. "1" gives index 0 and anything else
        // gives 1.
        const auto f = juce::String (n) == "1" ? 0 : 1;

        // The filter's number is itself the text drawn at the left of the block. The row has no
        // name because it is a fixed heading, not a control.
        rows.push_back ({ "", p, 0, y, 14, 16, n, K::text });
        rows.push_back ({ menus[f], p, 18, y, 130, 16, "", K::field });
        // The arrows start 4 px after the menu field ends, here 18 + 130 + 4 = 152. The other
        // menus of these panels keep the same gap, so widening a field means moving its arrows by
        // the same amount.
        rows.push_back ({ arrows[f], p, 152, y, 28, 16, "", K::place });

        // Columns step by 37 px from x 2, so the seventh knob starts at 2 + 37 * 6 = 224 and ends
        // at 248. The knobs' tops are y + 22, which is 22 for the first filter and 84 for the
        // second. The count of 7 has to match both the inner size of the knob table and the number
        // of labels.
        for (int k = 0; k < 7; ++k)
            rows.push_back ({ knobs[f][k], p, 2 + 37 * k, y + 22, 24, 24, labels[k], K::smallKnob });
    }

    // The master knobs reuse the first two columns, x 2 and x 39, so they stand under the cutoff
    // and resonance knobs. Their top at 126 leaves 18 px under the second block's knobs, which end
    // at 108, for the labels there.
    rows.push_back ({ "masterFilterCutoffKnob", p, 2, 126, 24, 24, "M.CUT", K::smallKnob });
    rows.push_back ({ "masterFilterResKnob", p, 39, 126, 24, 24, "M.RES", K::smallKnob });
    // At y 130 the two toggles centre on 138, like the master knobs at y 126. They lie 82 px apart
    // because each label runs to the right of its 24 px toggle.
    rows.push_back ({ "seriesFilterButton", p, 96, 130, 24, 16, "SERIES", K::toggle });
    rows.push_back ({ "parallelFilterButton", p, 178, 130, 24, 16, "PARALLEL", K::toggle });
    return rows;
}

// An envelope panel's faders, knobs and style menu; the four modulation
// envelopes share one set of rows.
std::vector<LayoutRow> envelopeRows (const char* panel, bool wide)
{
    // The control names of one envelope panel, so that a single piece of layout code can serve all
    // of them. The sets below fill the members by position, which makes the order of the members
    // part of their meaning.
    struct Names
    {
        const char *menu, *arrows, *attack, *decay, *sustain, *release, *curve, *velocity, *amount;
    };
    // The amount is left empty here and in the filter set because only the wide arrangement adds a
    // row for it. Passing wide as true always picks the modulation set, so the empty name never
    // reaches a row.
    static const Names amp { "AmpEnvTypeComboBox", "AmpEnvTypeComboBoxArrows", "AmpEnvAttackFader", "AmpEnvDecayFader",
                             "AmpEnvSustainFader", "AmpEnvReleaseFader", "AmpEnvCurveKnob", "AmpEnvVeloKnob", "" };
    static const Names filter { "FiltEnvTypeComboBox", "FiltEnvTypeComboBoxArrows", "FiltEnvAttackFader",
                                "FiltEnvDecayFader", "FiltEnvSustainFader", "FiltEnvReleaseFader", "FiltEnvCurveKnob",
                                "FiltEnvVeloKnob", "" };
    static const Names mod { "ModEnvTypeComboBox", "ModEnvTypeComboBoxArrows", "ModEnvAttackFader", "ModEnvDecayFader",
                             "ModEnvSustainFader", "ModEnvReleaseFader", "ModEnvCurveKnob", "ModEnvVeloKnob",
                             "ModEnvAmountKnob" };
    // The wide flag decides first, whatever the panel is called; a narrow panel then takes the
    // amplifier names if it is exactly "AmpEnv" and the filter names otherwise. Another narrow
    // envelope would therefore get the filter's control names unless a case is added here. The
    // reference stays valid because all three sets are static.
    const auto& n = wide ? mod : juce::String (panel) == "AmpEnv" ? amp : filter;
    // With the 30 px pitch the faders start at x 3, 33, 63 and 93 and end at 117; with 34 px they
    // start at 3, 37, 71 and 105 and end at 129, short of the wide panel's knobs at x 150.
    const auto pitch = wide ? 34 : 30;
    // Faders start at y 22, so the short ones end at 106 and leave room for their labels above the
    // knob row at y 124. The wide panel has its knobs at the side and lets the faders run down to
    // 134.
    const auto faderHeight = wide ? 112 : 84;
    const char* const faderLabels[] = { "A", "D", "S", "R" };
    // This order has to match the letters above, since one index picks both the fader and its
    // label.
    const char* const faders[] = { n.attack, n.decay, n.sustain, n.release };

    // Field and arrows change together with the width: 120 and 124 in the wide panel, 88 and 92 in
    // the narrow one, which keeps the 4 px gap in both.
    std::vector<LayoutRow> rows {
        { n.menu, panel, 0, 0, wide ? 120 : 88, 16, "", K::field },
        { n.arrows, panel, wide ? 124 : 92, 0, 28, 16, "", K::place },
    };

    for (int i = 0; i < 4; ++i)
    {
        rows.push_back ({ faders[i], panel, 3 + pitch * i, 22, 24, faderHeight, faderLabels[i], K::fader });
    }

    // The wide panel puts its knobs in a row to the right of the faders, 40 px apart, and is the
    // only arrangement with an amount knob. The narrow one has no room there and sets two knobs
    // below the faders.
    if (wide)
    {
        rows.push_back ({ n.curve, panel, 150, 30, 24, 24, "CURVE", K::smallKnob });
        rows.push_back ({ n.velocity, panel, 190, 30, 24, 24, "VELO", K::smallKnob });
        rows.push_back ({ n.amount, panel, 230, 30, 24, 24, "AMT", K::smallKnob });
    }
    else
    {
        rows.push_back ({ n.curve, panel, 18, 124, 24, 24, "CURVE", K::smallKnob });
        rows.push_back ({ n.velocity, panel, 76, 124, 24, 24, "VELO", K::smallKnob });
    }

    return rows;
}

// The rate knob and the synced rate knob share one place, and only the first carries the RATE
// label, so the caption is not set twice. They have to stay at the same coordinates, or the one
// label would no longer fit both.
std::vector<LayoutRow> lfoRows()
{
    constexpr auto p = "PyxLfoComponent";
    // Both target amount knobs stand side by side at y 114, to the right of the first target menu,
    // although the second menu is lower, at y 144. That is why their labels carry the numbers 1
    // and 2: position alone would not tell which menu a knob belongs to. The knobs above step by
    // 40 px from x 164 and the toggles by 56 px from x 160, the wider step leaving room for the
    // labels at their right.
    return {
        // name                             parent  x    y    w    h  label     kind
        { "lfoTypeComboBox",                p,      0,   0, 118,  16, "",       K::field },
        { "lfoTypeComboBoxArrows",          p,    122,   0,  28,  16, "",       K::place },
        { "lfoTable",                       p,      0,  22, 150,  70, "",       K::display },

        { "lfoDelayKnob",                   p,    164,  22,  24,  24, "DELAY",  K::smallKnob },
        { "lfoRateKnob",                    p,    204,  22,  24,  24, "RATE",   K::smallKnob },
        { "lfoSyncedRateKnob",              p,    204,  22,  24,  24, "",       K::smallKnob },
        { "lfoDepthKnob",                   p,    244,  22,  24,  24, "DEPTH",  K::smallKnob },
        { "lfoPhaseKnob",                   p,    284,  22,  24,  24, "PHASE",  K::smallKnob },
        { "lfoLoopButton",                  p,    160,  70,  24,  16, "LOOP",   K::toggle },
        { "lfoRetrigButton",                p,    216,  70,  24,  16, "RTRG",   K::toggle },
        { "lfoSyncButton",                  p,    272,  70,  24,  16, "SYNC",   K::toggle },

        { "",                               p,      0, 102, 150,  12, "TARGETS", K::text },
        { "lfoTargetComboBox1",             p,      0, 118, 204,  16, "",       K::field },
        { "lfoTargetComboBoxArrows1",       p,    208, 118,  28,  16, "",       K::place },
        { "lfoTargetSendKnob1",             p,    246, 114,  24,  24, "AMT 1",  K::smallKnob },
        { "lfoTargetComboBox2",             p,      0, 144, 204,  16, "",       K::field },
        { "lfoTargetComboBoxArrows2",       p,    208, 144,  28,  16, "",       K::place },
        { "lfoTargetSendKnob2",             p,    290, 114,  24,  24, "AMT 2",  K::smallKnob },
    };
}

// The G-Env panel's rows; the large editor's pages take the same arrangement
// at twice the size with their extra controls.
std::vector<LayoutRow> genvRows()
{
    constexpr auto p = "GEnv";
    // The display takes the left 226 px and everything but the target menu stands to its right,
    // from x 238 on. The toggles go down in steps of 22 px, from y 42 to 108, and end at 124,
    // inside the display's height of 140. As in the LFO panel, the synced rate knob lies on the
    // rate knob and leaves its label empty. The two grid buttons start at y 42 because the GRID
    // knob ends at 26 and its label comes between.
    return {
        // name                             parent  x    y    w    h  label     kind
        { "GEnvFunction",                   p,      0,   0, 226, 140, "",       K::display },
        { "GEnvAmountKnob",                 p,    238,   2,  24,  24, "AMT",    K::smallKnob },
        { "GEnvRateKnob",                   p,    274,   2,  24,  24, "RATE",   K::smallKnob },
        { "GEnvSyncedRateKnob",             p,    274,   2,  24,  24, "",       K::smallKnob },
        { "GEnvPhaseKnob",                  p,    310,   2,  24,  24, "PHASE",  K::smallKnob },
        { "GEnvGridSizeHKnob",              p,    346,   2,  24,  24, "GRID",   K::smallKnob },
        { "GEnvGridSizeHDecButton",         p,    322,  42,  24,  16, "-",      K::button },
        { "GEnvGridSizeHIncButton",         p,    350,  42,  24,  16, "+",      K::button },
        { "GEnvLoopButton",                 p,    238,  42,  24,  16, "LOOP",   K::toggle },
        { "GEnvRetrigButton",               p,    238,  64,  24,  16, "RTRG",   K::toggle },
        { "GEnvSyncButton",                 p,    238,  86,  24,  16, "SYNC",   K::toggle },
        { "GEnvSnapButton",                 p,    238, 108,  24,  16, "SNAP",   K::toggle },
        { "GEnvTargetComboBox",             p,      0, 150, 190,  16, "",       K::field },
        { "GEnvTargetComboBoxArrows",       p,    194, 150,  28,  16, "",       K::place },
    };
}

// Gives the pop-up its headings and the places of its two lists, not the contents of the lists.
// The column headings at y 46 stand above the macro list only, and the per-voice list has just its
// title.
std::vector<LayoutRow> matrixRows()
{
    constexpr auto p = "modEditor";
    // Both lists start at x 12 and are 608 px wide, which leaves the same 12 px at the right of a
    // 632 px page. Going down, the macro list ends at 60 + 342 = 402, the next title starts at 408
    // and the second list at 424. The last two rows have matrixSlot1 as their parent, so their
    // coordinates count from that slot and not from the pop-up; they need to stay under the INV
    // and ON headings when either is moved.
    return {
        // name                             parent  x    y    w    h  label                   kind
        closeButtonRow ("ModMatricesCloseButton", p, pageWidth),
        { "",                               p,     16,  30, 300,  12, "MACRO MODULATION",     K::text },
        { "",                               p,     44,  46,  60,  12, "SOURCE",               K::text },
        { "",                               p,    140,  46,  80,  12, "DESTINATION",          K::text },
        { "",                               p,    258,  46,  60,  12, "DEPTH",                K::text },
        { "",                               p,    363,  46,  40,  12, "INV",                  K::text },
        { "",                               p,    415,  46,  40,  12, "ON",                   K::text },
        { "macroMatrixComp",                p,     12,  60, 608, 342, "",                     K::place },
        { "",                               p,     16, 408, 300,  12, "PER-VOICE MODULATION", K::text },
        { "modulationMatrixCompViewPort",   p,     12, 424, 608, 190, "",                     K::place },
        { "invertButton",                   "matrixSlot1", 349, 0, 24, 15, "",                K::toggle },
        { "onOffButton",                    "matrixSlot1", 399, 0, 24, 15, "",                K::toggle },
    };
}

// Rows are built in three steps: the close button and page tabs, the places of the three pages,
// and the controls within a page.
std::vector<LayoutRow> bigGenvRows()
{
    constexpr auto p = "gEnvBigComponent";
    // The tabs are 40 px wide with 4 px between them, and end at y 22. The pages start at y 0 and
    // so lie over the same strip, which is why a page's own controls begin at y 40.
    std::vector<LayoutRow> rows {
        closeButtonRow ("genvEditorCloseButton", p, pageWidth),
        { "buttonGenv1", p, 160, 6, 40, 16, "1", K::tab },
        { "buttonGenv2", p, 204, 6, 40, 16, "2", K::tab },
        { "buttonGenv3", p, 248, 6, 40, 16, "3", K::tab },
    };

    // The three pages fill the pop-up; each page lays out the same controls.
    for (auto* page : { "genvBigComp1", "genvBigComp2", "genvBigComp3" })
        rows.push_back ({ page, p, 0, 0, 632, 626, "", K::place });

    // The control rows are given once, with the first page as their parent, so a change made here
    // is a change to the arrangement common to the pages.
    constexpr auto g = "genvBigComp1";
    // Each + and - pair is centred on the knob it follows: the COLS knob at y 480 and its buttons
    // at y 484 both centre on 492, and the ROWS group repeats this 40 px lower. The synced rate
    // knob again shares the rate knob's place without a label. The TARGET and PRESET headings come
    // last in the list but stand above their menus, at y 558 against 574. The temporary vector
    // lives until the loop ends, so going through it by reference is valid.
    for (const LayoutRow& row : std::vector<LayoutRow> {
             { "genvEditorFunction",            g,   16,  40, 600, 420, "",       K::display },
             { "genvEditorAmountKnob",          g,   24, 488,  40,  40, "AMOUNT", K::knob },
             { "genvEditorRateKnob",            g,   84, 488,  40,  40, "RATE",   K::knob },
             { "genvEditorSyncedRateKnob",      g,   84, 488,  40,  40, "",       K::knob },
             { "genvEditorPhaseKnob",           g,  144, 488,  40,  40, "PHASE",  K::knob },
             { "genvEditorLoopButton",          g,  210, 480,  24,  16, "LOOP",   K::toggle },
             { "genvEditorRetrigButton",        g,  210, 502,  24,  16, "RTRG",   K::toggle },
             { "genvEditorSyncButton",          g,  210, 524,  24,  16, "SYNC",   K::toggle },
             { "genvEditorGridSizeHKnob",       g,  290, 480,  24,  24, "COLS",   K::smallKnob },
             { "genvGridHDecButton",            g,  324, 484,  24,  16, "-",      K::button },
             { "genvGridHIncButton",            g,  352, 484,  24,  16, "+",      K::button },
             { "genvEditorGridSizeVKnob",       g,  290, 520,  24,  24, "ROWS",   K::smallKnob },
             { "genvGridVDecButton",            g,  324, 524,  24,  16, "-",      K::button },
             { "genvGridVIncButton",            g,  352, 524,  24,  16, "+",      K::button },
             { "genvEditorSnapButton",          g,  396, 480,  24,  16, "SNAP",   K::toggle },
             { "genvEditorStepButton",          g,  396, 502,  24,  16, "STEPS",  K::toggle },
             { "genvEditorClearButton",         g,  396, 524,  56,  16, "CLEAR",  K::button },
             { "genvEditorTargetComboBox",      g,   24, 574, 220,  16, "",       K::field },
             { "genvEditorTargetComboBoxArrows",g,  248, 574,  28,  16, "",       K::place },
             { "genvPresetsComboBox",           g,  300, 574, 180,  16, "",       K::field },
             { "genvPresetsComboBoxArrows",     g,  484, 574,  28,  16, "",       K::place },
             { "genvEditorSaveAsButton",        g,  520, 574,  80,  16, "SAVE AS", K::button },
             { "",                              g,   24, 558, 200,  12, "TARGET", K::text },
             { "",                              g,  300, 558, 200,  12, "PRESET", K::text },
         })
        rows.push_back (row);

    return rows;
}
} // namespace

// Joins the rows of all the panels into the one table for layout.xml. The coordinates need no
// shifting on the way, since each row is placed relative to its own parent.
LayoutTable synthPanelsLayout()
{
    LayoutTable table { "layout.xml", wavetableRows() };

    // Rows are appended in the order of this list, after the wavetable rows the table starts with,
    // and each builder's own order is kept. A new panel needs its builder added here, or its rows
    // never reach the table.
    for (auto rows : { samplerRows(), filterRows(), envelopeRows ("AmpEnv", false), envelopeRows ("FiltEnv", false),
                       envelopeRows ("ModEnv", true), lfoRows(), genvRows(), matrixRows(), bigGenvRows() })
        table.rows.insert (table.rows.end(), rows.begin(), rows.end());

    return table;
}
} // namespace pyx::skin
