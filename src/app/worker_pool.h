#pragma once
// Runs independent jobs of a batch on a few threads at once. The jobs are
// numbered; each thread takes the lowest number not yet taken, so the jobs
// that ran are always a prefix of them, whatever the timing. A job that
// returns false stops the taking of more (its own result stands). The
// calling thread works too; a single job, or a pool of one, starts no thread.
#include <cstddef>
#include <functional>

namespace pixolant {

class WorkerPool {
  public:
    // At most `threads` (the hardware's count when 0) threads, at least one.
    explicit WorkerPool(std::size_t threads = 0);
    std::size_t threads() const { return threads_; }
    // Runs job(0), job(1), ... up to job(count - 1) or until a job returns
    // false, and returns once all that started have ended: the count of the
    // jobs that ran. The first exception a job throws is thrown here, after
    // every thread has ended.
    std::size_t run(std::size_t count, const std::function<bool(std::size_t)>& job) const;

  private:
    std::size_t threads_;
};

} // namespace pixolant
