#pragma once

// Counts the heap operations and lock acquisitions that the calling thread makes while a
// ScopedRealtimeCheck lives on it. This test program replaces the C library's allocator
// entry points and the pthread locks with counting forwarders, so the count covers
// operator new and delete, JUCE's heap blocks and critical sections, and std::mutex alike.
// Spin locks built on atomics are not seen.
namespace realtime_guard
{
struct Counts
{
    int heapOperations = 0;
    int locks = 0;
};

class ScopedRealtimeCheck
{
public:
    ScopedRealtimeCheck();
    ~ScopedRealtimeCheck();

    Counts counts() const;

    ScopedRealtimeCheck (const ScopedRealtimeCheck&) = delete;
    ScopedRealtimeCheck& operator= (const ScopedRealtimeCheck&) = delete;
};
} // namespace realtime_guard
