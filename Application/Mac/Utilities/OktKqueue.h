// Watches files or folders and tells a delegate, on the main loop, what changed: one event per
// watched path per pass of the loop, carrying the union of the change flags since the last one
// and the path as it was added.
#pragma once

#include "CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class OktKqueue;
class TlFolderMonitor;

class OktKqueueDelegate {
public:
    virtual ~OktKqueueDelegate() = default;
    virtual void OnKqueueEvent(OktKqueue* kqueue, uint32_t flags, const CString& path) = 0;
};

class OktKqueue {
public:
    // Delete, write, attributes and rename.
    static constexpr uint32_t kDefaultNotifyFlags = 0x2b;

    // None for an empty path or no delegate.
    static std::unique_ptr<OktKqueue> Create(const CString& path, OktKqueueDelegate* delegate,
                                             uint32_t flags = kDefaultNotifyFlags);
    OktKqueue();
    ~OktKqueue();
    OktKqueue(const OktKqueue&) = delete;
    OktKqueue& operator=(const OktKqueue&) = delete;

    // A path that cannot be watched is not kept; a path added twice is watched twice.
    void AddPath(const CString& path, uint32_t flags = kDefaultNotifyFlags);
    // The first equal entry goes.
    void RemovePath(const CString& path);
    void SetDelegate(OktKqueueDelegate* delegate) { m_delegate = delegate; }
    OktKqueueDelegate* GetDelegate() const { return m_delegate; }
    size_t GetCountOfWatchedPaths() const { return m_watchedPaths.size(); }
    const CString& GetWatchedPath(size_t index) const { return m_watchedPaths[index]; }

private:
    void HandleEvent(uint32_t flags, const CString& path);

    std::vector<CString> m_watchedPaths;
    std::vector<std::unique_ptr<TlFolderMonitor>> m_monitors;
    OktKqueueDelegate* m_delegate = nullptr;
};
