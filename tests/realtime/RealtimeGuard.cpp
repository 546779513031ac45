/*
 * Interposes on the C library: the functions here carry its own names, so calls reach them first,
 * are noted in a thread-local counter and are then forwarded. A ScopedRealtimeCheck zeroes the
 * counters and arms them, counts() reads them and the destructor disarms them, all for the calling
 * thread alone. Heap calls forward to fixed glibc names, lock calls through pointers looked up
 * once and cached.
 */
#include "RealtimeGuard.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

// The counters are plain thread-locals of the program itself, so reaching them never allocates.
namespace
{
thread_local bool armed = false;
thread_local int heapOperations = 0;
thread_local int locks = 0;

inline void noteHeapOperation() noexcept
{
    if (armed)
        ++heapOperations;
}

inline void noteLock() noexcept
{
    if (armed)
        ++locks;
}

// The C library's own functions, found past this program on first use.
template <typename Function>
Function next (std::atomic<Function>& cache, const char* name) noexcept
{
    // Relaxed order is enough: threads racing here look up the same name and store the same
    // address, and the pointer publishes no other data.
    auto function = cache.load (std::memory_order_relaxed);

    if (function == nullptr)
    {
        // RTLD_NEXT skips this program's own definition; finding that one instead would make each
        // forwarder call itself without end.
        function = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
        cache.store (function, std::memory_order_relaxed);
    }

    return function;
}
} // namespace

namespace realtime_guard
{
// Keep one check per thread at a time: an inner one would zero the outer one's counts, and its
// destructor would end the counting for both.
ScopedRealtimeCheck::ScopedRealtimeCheck()
{
    heapOperations = 0;
    locks = 0;
    armed = true;
}

ScopedRealtimeCheck::~ScopedRealtimeCheck()
{
    armed = false;
}

Counts ScopedRealtimeCheck::counts() const
{
    return { heapOperations, locks };
}
} // namespace realtime_guard

//==============================================================================
// The allocator. glibc exports its implementation under these names for exactly this use.
extern "C"
{
// Declared for direct calls rather than fetched through next(), because dlsym can itself allocate
// and would re-enter malloc before the pointer was known.
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void* __libc_valloc (size_t);
void* __libc_pvalloc (size_t);
void __libc_free (void*);

void* malloc (size_t size)
{
    noteHeapOperation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteHeapOperation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    noteHeapOperation();
    return __libc_realloc (pointer, size);
}

void free (void* pointer)
{
    // Freeing null touches no heap, so malloc, free of the result and free (nullptr) count as two
    // operations, not three.
    if (pointer != nullptr)
        noteHeapOperation();

    __libc_free (pointer);
}

void* memalign (size_t alignment, size_t size)
{
    noteHeapOperation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteHeapOperation();
    return __libc_memalign (alignment, size);
}

void* valloc (size_t size)
{
    noteHeapOperation();
    return __libc_valloc (size);
}

void* pvalloc (size_t size)
{
    noteHeapOperation();
    return __libc_pvalloc (size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteHeapOperation();

    // With 8-byte pointers, 12 fails the first test; 24 passes it, but 24 & 23 is 16, so it is
    // rejected too; 64 passes both. A rejected call has already been counted and leaves *result
    // untouched.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    *result = __libc_memalign (alignment, size);
    // Null for a size of zero is a success; for any other size it means the memory ran out.
    return *result != nullptr || size == 0 ? 0 : ENOMEM;
}

//==============================================================================
// The locks.
using MutexFunction = int (*) (pthread_mutex_t*);
using TimedMutexFunction = int (*) (pthread_mutex_t*, const struct timespec*);
using RwLockFunction = int (*) (pthread_rwlock_t*);
using SemaphoreFunction = int (*) (sem_t*);
using TimedSemaphoreFunction = int (*) (sem_t*, const struct timespec*);

// Static storage starts as null before any code runs, so even a lock taken during start-up finds a
// valid "not looked up yet" state.
std::atomic<MutexFunction> nextMutexLock, nextMutexTryLock;
std::atomic<TimedMutexFunction> nextMutexTimedLock;
std::atomic<RwLockFunction> nextReadLock, nextWriteLock, nextTryReadLock, nextTryWriteLock;
std::atomic<SemaphoreFunction> nextSemaphoreWait;
std::atomic<TimedSemaphoreFunction> nextSemaphoreTimedWait;

// Counted before the call, so an uncontended or failing attempt counts as well. Unlocking is not
// intercepted: a lock and unlock pair adds one.
int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    noteLock();
    return next (nextMutexLock, "pthread_mutex_lock") (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    noteLock();
    return next (nextMutexTryLock, "pthread_mutex_trylock") (mutex);
}

int pthread_mutex_timedlock (pthread_mutex_t* mutex, const struct timespec* timeout)
{
    noteLock();
    return next (nextMutexTimedLock, "pthread_mutex_timedlock") (mutex, timeout);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    noteLock();
    return next (nextReadLock, "pthread_rwlock_rdlock") (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    noteLock();
    return next (nextWriteLock, "pthread_rwlock_wrlock") (lock);
}

int pthread_rwlock_tryrdlock (pthread_rwlock_t* lock)
{
    noteLock();
    return next (nextTryReadLock, "pthread_rwlock_tryrdlock") (lock);
}

int pthread_rwlock_trywrlock (pthread_rwlock_t* lock)
{
    noteLock();
    return next (nextTryWriteLock, "pthread_rwlock_trywrlock") (lock);
}

int sem_wait (sem_t* semaphore)
{
    noteLock();
    return next (nextSemaphoreWait, "sem_wait") (semaphore);
}

int sem_timedwait (sem_t* semaphore, const struct timespec* timeout)
{
    noteLock();
    return next (nextSemaphoreTimedWait, "sem_timedwait") (semaphore, timeout);
}
} // extern "C"
