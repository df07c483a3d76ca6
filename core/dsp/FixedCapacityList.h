#pragma once

#include <juce_core/juce_core.h>

#include <array>

// A list of at most `capacity` values stored inside the object. Adding,
// inserting and removing never touch the heap, so audio-thread code can keep
// its lists in one. When the list is full, add() makes room by dropping the
// oldest (first) entry.
template <typename ElementType, int capacity>
class FixedCapacityList
{
public:
    static_assert (capacity > 0);

    static constexpr int getCapacity() noexcept { return capacity; }
    int size() const noexcept { return count; }
    bool isEmpty() const noexcept { return count == 0; }
    bool isFull() const noexcept { return count == capacity; }

    ElementType operator[] (int index) const noexcept
    {
        jassert (juce::isPositiveAndBelow (index, count));
        return items[(size_t) index];
    }

    // The first and the last entry, or a default value when the list is empty.
    ElementType getFirst() const noexcept { return count > 0 ? items[0] : ElementType {}; }
    ElementType getLast() const noexcept  { return count > 0 ? items[(size_t) count - 1] : ElementType {}; }

    const ElementType* begin() const noexcept { return items.data(); }
    const ElementType* end() const noexcept   { return items.data() + count; }

    int indexOf (ElementType value) const noexcept
    {
        for (int i = 0; i < count; ++i)
            if (items[(size_t) i] == value)
                return i;

        return -1;
    }

    int lastIndexOf (ElementType value) const noexcept
    {
        for (int i = count; --i >= 0;)
            if (items[(size_t) i] == value)
                return i;

        return -1;
    }

    bool contains (ElementType value) const noexcept { return indexOf (value) >= 0; }

    // Appends value, dropping the first entry when the list is full.
    void add (ElementType value) noexcept
    {
        if (isFull())
            remove (0);

        items[(size_t) count++] = value;
    }

    // Puts value before entry index (clamped to 0..size). A full list takes
    // nothing and answers false.
    bool insert (int index, ElementType value) noexcept
    {
        if (isFull())
            return false;

        index = juce::jlimit (0, count, index);

        for (int i = count; i > index; --i)
            items[(size_t) i] = items[(size_t) i - 1];

        items[(size_t) index] = value;
        ++count;
        return true;
    }

    void remove (int index) noexcept
    {
        if (! juce::isPositiveAndBelow (index, count))
            return;

        for (int i = index + 1; i < count; ++i)
            items[(size_t) i - 1] = items[(size_t) i];

        --count;
    }

    // Removes the first or the last occurrence of value; false when there is none.
    bool removeFirst (ElementType value) noexcept { return removeAt (indexOf (value)); }
    bool removeLast (ElementType value) noexcept  { return removeAt (lastIndexOf (value)); }

    void clear() noexcept { count = 0; }

private:
    bool removeAt (int index) noexcept
    {
        if (index < 0)
            return false;

        remove (index);
        return true;
    }

    std::array<ElementType, (size_t) capacity> items {};
    int count = 0;
};
