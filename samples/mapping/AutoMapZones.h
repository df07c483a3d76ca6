#pragma once

#include "samples/mapping/PyxMultisamplerDataSource.h"

// The zone table's one-click layouts of the zones loaded in a slot, made
// through the data source's key setters so that every change reaches the
// zones' parameters and the views. Each layout edits one row at a time (it
// clears the data source's applyToSelection first). Message thread.
namespace automap
{
enum Mode
{
    spreadEvenly = 0,
    aroundRootKeys = 1, // and 2: pitchDownOnly chooses the variant
    consecutiveKeys = 3,
    rootKeysFromFileNames = 4
};
} // namespace automap

// Applies layout mode (automap::Mode); a mode above 4 changes nothing.
// Spreading and the consecutive keys end with the overlap pass.
void autoMapZones (PyxMultisamplerDataSource& source, int mode, bool pitchDownOnly);

// Sorts the rows by root key and gives each the keys around its root key;
// with pitchDownOnly each row reaches from above the next lower root up to
// its own root only, so no sample plays above its root.
void mapZonesAroundRootKeys (PyxMultisamplerDataSource& source, bool pitchDownOnly);

// Shrinks the key ranges of two rows towards their root keys until they no
// longer overlap, where that is possible within 21..108.
void resolveRowOverlap (int rowA, int rowB, PyxMultisamplerDataSource& source);
