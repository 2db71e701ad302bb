#pragma once

#include <pthread.h>

#include "base/fatal.hpp"

namespace quillet::launcher {

/// In place of `std::shared_mutex`, which with MinGW makes its lock at the first use, fails when two threads get there
/// at once, and leaves two handles behind when it is destroyed.
class ReadWriteLock {
public:
    ReadWriteLock() { ensure(pthread_rwlock_init(&lock_, nullptr) == 0, "a lock could not be made"); }
    ~ReadWriteLock() { pthread_rwlock_destroy(&lock_); }
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;

    void lock() { pthread_rwlock_wrlock(&lock_); }
    void unlock() { pthread_rwlock_unlock(&lock_); }
    void lock_shared() { pthread_rwlock_rdlock(&lock_); }
    void unlock_shared() { pthread_rwlock_unlock(&lock_); }

private:
    pthread_rwlock_t lock_;
};

}  // namespace quillet::launcher
