/*
 * Implements the host's side of the VST3 interfaces on plain vectors: a byte stream with one
 * position for reading and writing, a list of events, and parameter changes with one value per ID.
 * An object starts with one reference and deletes itself when the last is released. A successful
 * queryInterface adds a reference that the caller must release; an unknown interface gives null
 * and kNoInterface. The parameter changes own their queues: the pointers they return carry no
 * reference, and clear releases the queues behind them.
 */
#include "Vst3HostObjects.h"

#include <algorithm>
#include <cstring>

namespace pyx::test
{
using namespace Steinberg;

namespace
{
bool isInterface (const TUID requested, const TUID candidate)
{
    return FUnknownPrivate::iidEqual (requested, candidate);
}
} // namespace

uint32 RefCounted::releaseReference() noexcept
{
    // The count is kept in a local because the member is gone after the delete. The decrement is
    // atomic, so just one caller sees zero.
    const auto remaining = --references;
    if (remaining == 0)
        delete this;
    return remaining;
}

//==============================================================================
tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    const char16_t hostName[] = u"PYX test host";
    // The end of the array lies past its terminating zero, so 14 characters are copied, terminator
    // included.
    std::copy (std::begin (hostName), std::end (hostName), name);
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance (TUID, TUID, void** obj)
{
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API HostApplication::queryInterface (const TUID iid, void** obj)
{
    if (isInterface (iid, FUnknown_iid) || isInterface (iid, Vst::IHostApplication_iid))
    {
        addRef();
        *obj = static_cast<Vst::IHostApplication*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

//==============================================================================
tresult PLUGIN_API MemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytes < 0)
        return kInvalidArgument;

    // Clamping the position first keeps the unsigned subtraction from wrapping after a seek past
    // the end. With 10 bytes, a request for 5 gives 2 at position 8 and 0 at position 12.
    const auto count = std::min ((size_t) numBytes, data.size() - std::min (position, data.size()));
    if (count > 0)
        std::memcpy (buffer, data.data() + position, count);
    position += count;

    if (numBytesRead != nullptr)
        *numBytesRead = (int32) count;
    // A short or empty read also succeeds; only the count tells the caller that the data ended.
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    if (numBytes == 0)
        return kResultOk;

    // Grows only by what reaches past the end: 5 bytes written at position 8 of 10 make 13, the
    // first two overwriting. A gap left by a seek is filled with zeros.
    if (position + (size_t) numBytes > data.size())
        data.resize (position + (size_t) numBytes);

    std::memcpy (data.data() + position, buffer, (size_t) numBytes);
    position += (size_t) numBytes;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek (int64 pos, int32 mode, int64* result)
{
    int64 base = 0;
    switch (mode)
    {
        case kIBSeekSet: base = 0; break;
        case kIBSeekCur: base = (int64) position; break;
        case kIBSeekEnd: base = (int64) data.size(); break;
        default: return kInvalidArgument;
    }

    // Only a target before the start is refused. One past the end is kept, and the data grows with
    // the next write, not here.
    if (base + pos < 0)
        return kInvalidArgument;

    position = (size_t) (base + pos);
    if (result != nullptr)
        *result = (int64) position;
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;
    *pos = (int64) position;
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::getStreamSize (int64& size)
{
    size = (int64) data.size();
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize (int64 size)
{
    if (size < 0)
        return kInvalidArgument;
    // The position stays where it was, so after shrinking it may lie past the end, where read
    // returns no bytes.
    data.resize ((size_t) size);
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::queryInterface (const TUID iid, void** obj)
{
    if (isInterface (iid, FUnknown_iid) || isInterface (iid, IBStream_iid))
    {
        addRef();
        *obj = static_cast<IBStream*> (this);
        return kResultOk;
    }

    // Each interface base has its own address, hence a separate cast here. FUnknown is answered
    // through IBStream above, so that it gives the same pointer every time.
    if (isInterface (iid, ISizeableStream_iid))
    {
        addRef();
        *obj = static_cast<ISizeableStream*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}
//==============================================================================
tresult PLUGIN_API EventList::getEvent (int32 index, Vst::Event& e)
{
    if (index < 0 || (size_t) index >= events.size())
        return kInvalidArgument;
    e = events[(size_t) index];
    return kResultOk;
}

tresult PLUGIN_API EventList::addEvent (Vst::Event& e)
{
    events.push_back (e);
    return kResultOk;
}

tresult PLUGIN_API EventList::queryInterface (const TUID iid, void** obj)
{
    if (isInterface (iid, FUnknown_iid) || isInterface (iid, Vst::IEventList_iid))
    {
        addRef();
        *obj = static_cast<Vst::IEventList*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

//==============================================================================
tresult PLUGIN_API ParameterValue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue)
{
    // getPointCount reports one point, so 0 is the only valid index, and its value applies from
    // the block's first sample.
    if (index != 0)
        return kInvalidArgument;
    sampleOffset = 0;
    pointValue = value;
    return kResultOk;
}

tresult PLUGIN_API ParameterValue::addPoint (int32, Vst::ParamValue pointValue, int32& index)
{
    // Replaces the single point whatever its offset: after 0.2 and then 0.7 the queue holds 0.7,
    // still at index 0.
    value = pointValue;
    index = 0;
    return kResultOk;
}

tresult PLUGIN_API ParameterValue::queryInterface (const TUID iid, void** obj)
{
    if (isInterface (iid, FUnknown_iid) || isInterface (iid, Vst::IParamValueQueue_iid))
    {
        addRef();
        *obj = static_cast<Vst::IParamValueQueue*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

//==============================================================================
Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    return index >= 0 && (size_t) index < values.size() ? values[(size_t) index] : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    // A known ID gets its existing queue back, which keeps one entry per parameter and the order
    // of first adding.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i]->getParameterId() == id)
        {
            index = (int32) i;
            return values[i];
        }

    index = (int32) values.size();
    // The queue's first reference belongs to the vector until clear. It reads as 0.0 until a point
    // is added.
    values.push_back (new ParameterValue (id, 0.0));
    return values.back();
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID iid, void** obj)
{
    if (isInterface (iid, FUnknown_iid) || isInterface (iid, Vst::IParameterChanges_iid))
    {
        addRef();
        *obj = static_cast<Vst::IParameterChanges*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

void ParameterChanges::add (Vst::ParamID id, Vst::ParamValue value)
{
    int32 index = 0;
    // The index first receives the queue's place and then the point's; neither is needed here.
    addParameterData (id, index)->addPoint (0, value, index);
}

std::vector<std::pair<Vst::ParamID, Vst::ParamValue>> ParameterChanges::getValues() const
{
    std::vector<std::pair<Vst::ParamID, Vst::ParamValue>> result;
    for (auto* value : values)
        result.emplace_back (value->getParameterId(), value->getValue());
    return result;
}

void ParameterChanges::clear() noexcept
{
    // Gives up only the list's own reference, so a queue that a plug-in has also referenced
    // outlives the block.
    for (auto* value : values)
        value->release();
    values.clear();
}
} // namespace pyx::test
