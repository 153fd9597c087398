/*
 * Shares numbered jobs out through one atomic counter. The helpers and the calling thread run the
 * same loop, which ends when the numbers run out or the stop flag is set.
 */
#include "app/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pixolant {

WorkerPool::WorkerPool(std::size_t threads) {
    const std::size_t hardware = std::max(1U, std::thread::hardware_concurrency());
    // A request above the hardware's count is lowered to it.
    threads_ = threads == 0 ? hardware : std::clamp<std::size_t>(threads, 1, hardware);
}

std::size_t WorkerPool::run(std::size_t count, const std::function<bool(std::size_t)>& job) const {
    std::atomic<std::size_t> taken{0};
    std::atomic<bool> stopped{false};
    std::exception_ptr failure;
    std::mutex failure_lock;
    const auto work = [&] {
        while (!stopped.load(std::memory_order_relaxed)) {
            const std::size_t index = taken.fetch_add(1, std::memory_order_relaxed);
            if (index >= count) return;
            try {
                if (!job(index)) stopped = true;
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // for the caller.
                const std::lock_guard<std::mutex> hold(failure_lock);
                if (!failure) failure = std::current_exception();
                stopped = true;
            }
        }
    };
    // Four threads and ten jobs give three helpers; no jobs give 0 - 0, so the unsigned count
    // cannot wrap.
    const std::size_t helpers = std::min(threads_, count) - (count > 0 ? 1 : 0);
    std::vector<std::thread> started;
    started.reserve(helpers);
    // A thread the host will not give leaves its share to the others.
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            started.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& thread : started) thread.join();
    if (failure) std::rethrow_exception(failure);
    // Each worker that runs out has taken a number past the end, so the counter can exceed
    // `count`.
    return std::min(taken.load(), count);
}

} // namespace pixolant
