// The two hand-over points between the window thread and the serial worker: a FIFO queue and
// the stop event.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace rigmock {

// Unbounded first-in first-out queue, safe between threads; takes never block.
template <typename T>
class ThreadSafeQueue {
  public:
    void put(T item) {
        const std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }

    // The oldest item, or nothing when the queue is empty.
    std::optional<T> try_take() {
        const std::lock_guard lock(mutex_);
        if (items_.empty()) {
            return std::nullopt;
        }
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

    std::size_t size() const {
        const std::lock_guard lock(mutex_);
        return items_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

// A flag with a timed wait that ends at once when the flag is set.
class StopEvent {
  public:
    void set() {
        {
            const std::lock_guard lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }

    void clear() {
        const std::lock_guard lock(mutex_);
        set_ = false;
    }

    bool is_set() const {
        const std::lock_guard lock(mutex_);
        return set_;
    }

    // Waits up to `timeout` for the flag; gives the flag as it stands when the wait ends.
    template <typename Rep, typename Period>
    bool wait_for(std::chrono::duration<Rep, Period> timeout) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return set_; });
    }

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool set_ = false;
};

}  // namespace rigmock
