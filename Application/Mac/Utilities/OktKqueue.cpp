/*
 * Keeps one folder monitor per added path and forwards its change flags to the delegate. Paths and
 * monitors sit in two vectors that share their indexes, so both must be changed together.
 */
#include "OktKqueue.h"

#include "Foundation/TlFolderMonitor.h"

std::unique_ptr<OktKqueue> OktKqueue::Create(const CString& path, OktKqueueDelegate* delegate, uint32_t flags)
{
    if (path.IsEmpty() || delegate == nullptr)
        return nullptr;
    auto kqueue = std::make_unique<OktKqueue>();
    kqueue->SetDelegate(delegate);
    kqueue->AddPath(path, flags);
    return kqueue;
}

OktKqueue::OktKqueue() = default;

OktKqueue::~OktKqueue() = default;

void OktKqueue::AddPath(const CString& path, uint32_t flags)
{
    const CString kept = path;
    // The callback holds this object's address, and its own copy of the path because the caller's
    // reference may not last.
    auto monitor = TlFolderMonitor::Watch(path.GetUTF8(), flags, [this, kept](uint32_t changed) { HandleEvent(changed, kept); });
    if (monitor == nullptr)
        return;
    m_watchedPaths.push_back(kept);
    m_monitors.push_back(std::move(monitor));
}

void OktKqueue::RemovePath(const CString& path)
{
    for (size_t index = 0; index < m_watchedPaths.size(); ++index) {
        if (m_watchedPaths[index] == path) {
            // Destroying the monitor goes with forgetting its path. The path argument may refer to
            // the very entry erased next, so it is not read again after that.
            m_monitors.erase(m_monitors.begin() + static_cast<std::ptrdiff_t>(index));
            m_watchedPaths.erase(m_watchedPaths.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
    }
}

void OktKqueue::HandleEvent(uint32_t flags, const CString& path)
{
    if (m_delegate != nullptr)
        m_delegate->OnKqueueEvent(this, flags, path);
}
