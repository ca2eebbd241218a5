#include "core/GKRXThread.h"

#include "core/GUtils.h"
#include "core/OSServices.h"

GKRXThread::GKRXThread(ThreadFunction work, ThreadFunction stop, ThreadFunction start, ThreadFunction init,
                       ThreadFunction exit, void* user, int32_t /*unused*/, bool onePass)
    : m_work(work), m_stop(stop), m_start(start), m_init(init), m_exit(exit), m_user(user),
      m_exitRequest(onePass), m_onePass(onePass) {}

GKRXThread::~GKRXThread() {
    // Owners stop their threads first; a worker left running would go on using this object.
    if (m_thread.joinable())
        OSStopThread();
}

int GKRXThread::Main() {
    if (m_init && m_init(m_user) == 0) {
        Assert(false, "GKRXThread", "Main", __LINE__);
        m_alive = false;
        return 0;
    }

    int result = 0;
    if (m_work) {
        while (m_onePass || !m_exitRequest) {
            if (m_stopRequest) {
                if (m_stop)
                    m_stop(m_user);
                m_stopRequest = false;
            }
            if (m_startRequest) {
                if (m_start)
                    m_start(m_user);
                m_startRequest = false;
            }
            result = m_work(m_user);
            if (result == -1 || m_onePass)
                break;
            if (!m_exitRequest) {
                OSShortSleep();
                OSSleepMilliseconds(30);
            }
        }
    }

    if (m_exit && m_exit(m_user) == 0)
        Assert(false, "GKRXThread", "Main", __LINE__);
    m_alive = false;
    return result;
}
