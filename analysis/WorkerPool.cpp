#include "analysis/WorkerPool.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
// Threads wait here between runs. A run is open from when its caller posts
// it until the caller closes it; a thread claims a place in an open run
// while places are left, and the caller waits for every claimed place.
class CPool
{
public:
    pid_t Owner() const { return m_owner; }

    bool Run(unsigned nHelpers, const std::function<void(unsigned)>& work)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pJob || m_bClosing)
                return false; // another caller's run, or a run's own thread
            ++m_nGeneration;
            m_pJob = &work;
            m_nWanted = nHelpers;
            m_nClaimed = 0;
            m_nFinished = 0;
        }
        m_wake.notify_all();
        Grow(nHelpers);
        work(0);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_pJob = nullptr; // no place is claimed from now on
        m_bClosing = true;
        m_done.wait(lock, [this] { return m_nFinished == m_nClaimed; });
        m_bClosing = false;
        return true;
    }

private:
    // Starts threads up to nHelpers, each of which joins the open run as it
    // comes: the first ones work while the caller starts the others.
    void Grow(unsigned nHelpers)
    {
        for (;;)
        {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (m_nStarted >= nHelpers || m_bNoMore)
                    return;
                ++m_nStarted;
            }
            try
            {
                std::thread([this] { Serve(); }).detach();
            }
            catch (const std::system_error&)
            {
                // The system gives no more: the pool stays as large as it is.
                const std::lock_guard<std::mutex> lock(m_mutex);
                --m_nStarted;
                m_bNoMore = true;
                return;
            }
        }
    }

    void Serve()
    {
        std::uint64_t last = 0; // the run this thread last took part in
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_wake.wait(lock, [&] { return m_pJob && m_nClaimed < m_nWanted && m_nGeneration != last; });
            last = m_nGeneration;
            const unsigned thread = ++m_nClaimed;
            const std::function<void(unsigned)>* job = m_pJob;
            lock.unlock();
            (*job)(thread);
            lock.lock();
            if (++m_nFinished == m_nClaimed)
                m_done.notify_all();
        }
    }

    const pid_t m_owner = getpid();
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    unsigned m_nStarted = 0; // threads started, or being started
    bool m_bNoMore = false;  // the system gave no more threads
    const std::function<void(unsigned)>* m_pJob = nullptr;
    bool m_bClosing = false;
    std::uint64_t m_nGeneration = 0;
    unsigned m_nWanted = 0;
    unsigned m_nClaimed = 0;
    unsigned m_nFinished = 0;
};

// The pool lives as long as the process: its threads wait in it until the
// process ends. A child process made by fork has none of its parent's
// threads, and gets a pool of its own; the parent's stays reachable.
CPool& ThePool()
{
    static std::mutex mutex;
    static auto* const pools = new std::vector<CPool*>();
    const std::lock_guard<std::mutex> lock(mutex);
    if (pools->empty() || pools->back()->Owner() != getpid())
        pools->push_back(new CPool());
    return *pools->back();
}
} // namespace

bool WorkerPool::Run(unsigned nHelpers, const std::function<void(unsigned thread)>& work)
{
    return ThePool().Run(nHelpers, work);
}
