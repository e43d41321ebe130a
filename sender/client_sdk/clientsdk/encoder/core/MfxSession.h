/*
 * Owns one session handle and closes it on reopening, on close() and on destruction. The call
 * table is held by reference and must outlive the object.
 */
#pragma once

#include "MfxApi.h"

// One media SDK session, closed on every path.
class MfxSession {
public:
    explicit MfxSession(const MfxApi &api)
        : m_api(api)
    {
    }
    ~MfxSession() { close(); }
    MfxSession(const MfxSession &) = delete;
    MfxSession &operator=(const MfxSession &) = delete;

    mfxStatus open(mfxIMPL impl, mfxVersion version)
    {
        close();
        mfxSession session = nullptr;
        const mfxStatus status = m_api.init(impl, &version, &session);
        // The handle is kept only on success, so a failed open leaves the object closed.
        if (status == MFX_ERR_NONE)
            m_session = session;
        return status;
    }
    void close()
    {
        if (m_session)
            m_api.close(m_session);
        // Cleared so that a second close() does nothing.
        m_session = nullptr;
    }
    mfxSession get() const { return m_session; }
    bool isOpen() const { return m_session != nullptr; }

private:
    const MfxApi &m_api;
    mfxSession m_session = nullptr;
};
