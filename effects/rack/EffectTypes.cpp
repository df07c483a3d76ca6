/*
 * Holds the display name of each effect type at the type's own index, so moving an entry would
 * rename every type it passes.
 */
#include "effects/rack/EffectTypes.h"

const char* const effectTypeNames[pyx::effects::numEffectTypes] = {
    "None",       "Chorus",   "Phaser",  "Hall",       "Delay",       "Ping-Pong", "Plate",
    "WShaper",    "CShaper",  "RingMod", "BitCrusher", "TubeDrive",   "HighGain",  "Clipper",
    "TapeV1",     "Brassify", "Comp",    "",           "DimExp",      "Lumivex",   "Limiter",
    "Multi Lim.", "Multi Comp.", "Pumpwise", "Ensemble", "Swirlane", "Convolution", "Dual Delay",
};
