/*
 * Sends counting numbers through a queue, first on one thread and then between two, so that a
 * repeated or swapped value shows up. A push into a full queue drops the new value. pop returns
 * false once the queue is empty, which ends the draining loops.
 */
#include "core/dsp/ValueFifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (ValueFifo, HoldsOneValueLessThanItsCapacityAndDropsTheRest)
{
    ValueFifo fifo { 1024 };

    // The queue keeps 0 to 1022; the last seven pushes, 1023 to 1029, find it full.
    for (int i = 0; i < 1030; ++i)
        fifo.push ((float) i);

    float value = -1.0f;
    for (int i = 0; i < 1023; ++i)
    {
        ASSERT_TRUE (fifo.pop (value));
        ASSERT_EQ (value, (float) i) << "oldest first";
    }

    EXPECT_FALSE (fifo.pop (value)) << "pushes into a full queue are dropped";
}

TEST (ValueFifo, KeepsOrderAcrossTheWrap)
{
    ValueFifo fifo { 4 };
    float value = 0.0f;
    int expected = 0, next = 0;

    for (int round = 0; round < 10; ++round)
    {
        fifo.push ((float) next++);
        fifo.push ((float) next++);

        while (fifo.pop (value))
            ASSERT_EQ (value, (float) expected++);
    }

    EXPECT_EQ (expected, 20);
}

TEST (ValueFifo, PassesValuesInOrderBetweenTwoThreads)
{
    ValueFifo fifo { 64 };
    constexpr int count = 200000;
    std::atomic<bool> producerDone { false };

    std::thread producer ([&]
    {
        for (int i = 1; i <= count; ++i)
            fifo.push ((float) i);
        producerDone = true;
    });

    // Values may be dropped while the queue is full, but what arrives arrives
    // in order and intact.
    float last = 0.0f, value = 0.0f;
    int outOfOrder = 0;
    for (;;)
    {
        // Read before draining: once this is true no push can follow, so the drain below gets all
        // that is left. Read afterwards, it could miss values pushed in between.
        const bool finished = producerDone.load();

        while (fifo.pop (value))
        {
            // Faults are counted, not asserted, because leaving the test before join would
            // terminate the program.
            if (value <= last || value > (float) count)
                ++outOfOrder;
            last = value;
        }

        if (finished)
            break;
        std::this_thread::yield();
    }

    producer.join();
    EXPECT_EQ (outOfOrder, 0);
    EXPECT_GT (last, 0.0f);
}
