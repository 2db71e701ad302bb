#pragma once

#include "app/core/job.hpp"

namespace quillet {

/// The thread that owns every window and the web view.
class MainThread {
public:
    virtual ~MainThread() = default;

    /// Queues a job behind those posted before it and returns at once; any thread may call.
    virtual void post(Job job) = 0;
};

}  // namespace quillet
