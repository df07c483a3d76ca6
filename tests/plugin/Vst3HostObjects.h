#pragma once

// The few objects a VST3 host hands to a plug-in: a context that names the
// host, a memory stream for the component's state, and a block's events and
// parameter changes. Only the interface headers are used; every interface is
// implemented here.

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace pyx::test
{
// Owns one reference to an interface and releases it when destroyed.
template <class Interface>
class ComPtr
{
public:
    ComPtr() = default;
    explicit ComPtr (Interface* adopted) noexcept : object (adopted) {}
    ComPtr (ComPtr&& other) noexcept : object (std::exchange (other.object, nullptr)) {}
    ComPtr& operator= (ComPtr&& other) noexcept { reset (std::exchange (other.object, nullptr)); return *this; }
    ~ComPtr() { reset(); }

    void reset (Interface* adopted = nullptr) noexcept
    {
        if (object != nullptr)
            object->release();
        object = adopted;
    }

    Interface* get() const noexcept        { return object; }
    Interface* operator->() const noexcept { return object; }
    Interface& operator*() const noexcept  { return *object; }
    explicit operator bool() const noexcept { return object != nullptr; }

private:
    Interface* object = nullptr;
};

// Asks an object for another of its interfaces; empty when it has none.
template <class Interface>
ComPtr<Interface> queryInterface (Steinberg::FUnknown* object, const Steinberg::TUID iid)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface (iid, &result) != Steinberg::kResultOk)
        return {};
    return ComPtr<Interface> (static_cast<Interface*> (result));
}

// Reference counting shared by the host's objects; they start with one
// reference, owned by whoever created them.
class RefCounted
{
protected:
    virtual ~RefCounted() = default;
    Steinberg::uint32 addReference() noexcept { return ++references; }
    Steinberg::uint32 releaseReference() noexcept;

private:
    std::atomic<Steinberg::uint32> references { 1 };
};

// The host application's context, given to the factory and the component.
class HostApplication final : public Steinberg::Vst::IHostApplication, private RefCounted
{
public:
    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override  { return addReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return releaseReference(); }
};

// A growable stream in memory, as hosts use for a component's state.
class MemoryStream final : public Steinberg::IBStream, public Steinberg::ISizeableStream, private RefCounted
{
public:
    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override  { return addReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return releaseReference(); }

    const std::vector<char>& getData() const noexcept { return data; }

private:
    std::vector<char> data;
    size_t position = 0;
};

// The events of one block, as a host hands them to the processor.
class EventList final : public Steinberg::Vst::IEventList, private RefCounted
{
public:
    Steinberg::int32 PLUGIN_API getEventCount() override { return (Steinberg::int32) events.size(); }
    Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index, Steinberg::Vst::Event& e) override;
    Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& e) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override  { return addReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return releaseReference(); }

    void clear() noexcept { events.clear(); }

private:
    std::vector<Steinberg::Vst::Event> events;
};

// One parameter's new value at the start of a block: a queue of one point.
// A plug-in reporting a change adds its point; the last one added stands.
class ParameterValue final : public Steinberg::Vst::IParamValueQueue, private RefCounted
{
public:
    ParameterValue (Steinberg::Vst::ParamID idToUse, Steinberg::Vst::ParamValue valueToUse) noexcept
        : id (idToUse), value (valueToUse) {}

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return 1; }
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& pointValue) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue pointValue,
                                            Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override  { return addReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return releaseReference(); }

    Steinberg::Vst::ParamValue getValue() const noexcept { return value; }

private:
    const Steinberg::Vst::ParamID id;
    Steinberg::Vst::ParamValue value;
};

// The parameter changes of one block: those a host applying automation hands
// to the processor, or those the processor reports back to the host.
class ParameterChanges final : public Steinberg::Vst::IParameterChanges, private RefCounted
{
public:
    ~ParameterChanges() override { clear(); }

    Steinberg::int32 PLUGIN_API getParameterCount() override { return (Steinberg::int32) values.size(); }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override  { return addReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return releaseReference(); }

    // One value a parameter: a later one for the same parameter replaces it.
    void add (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
    void clear() noexcept;

    // Each parameter's ID and value, in the order they were added.
    std::vector<std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>> getValues() const;

private:
    std::vector<ParameterValue*> values; // one reference each
};
} // namespace pyx::test
