// The oscillator mixer's sub-layout: six channel strips, the three wavetable
// oscillators then the three sampler slots, each with its pan, solo, mute,
// gain fader and a pair of level meters, and the page's close mark. Positions
// lie inside the mixer page.

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
constexpr int stripWidth = 96, stripGap = 8, stripTop = 36, stripHeight = 580;

// One channel strip: prefix "wavetable" or "sampler", oscillator n = 1..3.
std::vector<LayoutRow> stripRows (const juce::String& prefix, int n, const juce::String& title, int x)
{
    using K = Kind;
    const auto name = [&] (const char* what, const char* suffix = "") { return prefix + what + juce::String (n) + suffix; };
    return {
        // name                        parent  x         y    w   h    label   kind
        { "",                          "",     x,        stripTop, stripWidth, stripHeight, title, K::section },
        { name ("Pan"),                "",     x + 10,   64,  76,  12, "PAN",  K::pan },
        { name ("Solo"),               "",     x + 14,  104,  24,  16, "SOLO", K::toggle },
        { name ("Mute"),               "",     x + 14,  126,  24,  16, "MUTE", K::toggle },
        { name ("Gain"),               "",     x + 14,  160,  28, 420, "GAIN", K::fader },
        { name ("Meter", "Left"),      "",     x + 58,  160,   6, 420, "L",    K::meter },
        { name ("Meter", "Right"),     "",     x + 72,  160,   6, 420, "R",    K::meter },
    };
}
} // namespace

LayoutTable oscMixerLayout()
{
    LayoutTable table { "OscMixer/layout.xml",
                        { { "backgroundImage", "", 0, 0, pagesWidth, pagesHeight, "Oscillator Mixer", Kind::background },
                          closeButtonRow ("oscMixerCloseButton", "", pagesWidth) } };

    for (int i = 0; i < 6; ++i)
    {
        const auto wavetable = i < 3;
        const auto n = i % 3 + 1;
        const auto title = (wavetable ? "Osc " : "Sampler ") + juce::String (n);

        for (auto& row : stripRows (wavetable ? "wavetable" : "sampler", n, title, 8 + i * (stripWidth + stripGap)))
            table.rows.push_back (row);
    }

    return table;
}
} // namespace pyx::skin
