#pragma once

#include "samples/patches/MultiSamplePatchRecord.h"

// Writes a patch record as a ".MSPr" file (".MSPr" is appended unless
// exactPath is set). A plain save stores the sample paths relative to the
// shared data folder. A collecting save first copies every sample into the
// folder "<F>.samples" beside the folder F that holds path and writes the
// patch as "<F>.MSPr" (F itself is removed when it is an empty folder, and
// nothing else is removed); with exactPath the
// samples go into F and the patch is written at path. Collected samples are
// stored by bare file name; two different samples sharing a name get
// distinct names, and a file already in the samples folder that is none of
// the patch's samples is never replaced (the copy takes a numbered name). Returns false, and writes no patch, when a sample cannot
// be copied or the file cannot be written; the file is written through a
// temporary one, so a failed write leaves any previous file as it was.
// Message thread.
bool saveMultiSamplePatchFile (const MultiSamplePatchRecord& patch, const juce::String& path, bool collectSamples,
                               bool exactPath);
