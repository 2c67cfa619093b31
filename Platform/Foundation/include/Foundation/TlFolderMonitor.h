// Watches one file or folder for changes through a GIO file monitor on the default main
// context. Changes are reported as kernel-queue style flags; those that arrive before the main
// loop next runs idle are delivered together, once, with the union of their flags. For a folder,
// an entry added, removed or renamed inside it counts as a write; nothing deeper is watched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TlFolderMonitor {
public:
    enum : uint32_t { kDelete = 0x1, kWrite = 0x2, kExtend = 0x4, kAttrib = 0x8, kLink = 0x10, kRename = 0x20 };
    using Callback = std::function<void(uint32_t flags)>;

    // Null when nothing exists at the path or it cannot be watched. Only the changes named in
    // flags are delivered.
    static std::unique_ptr<TlFolderMonitor> Watch(const std::string& path, uint32_t flags, Callback callback);
    ~TlFolderMonitor();
    TlFolderMonitor(const TlFolderMonitor&) = delete;
    TlFolderMonitor& operator=(const TlFolderMonitor&) = delete;

    const std::string& GetPath() const { return m_path; }
    // Iterates the default main context until done answers true or the time is up; answers
    // what done answers last. For callers without a main loop of their own (tests, tools).
    static bool RunUntil(const std::function<bool()>& done, double seconds);

    // The monitor and what it has gathered; private to the source.
    struct State;

private:
    explicit TlFolderMonitor(std::unique_ptr<State> state, std::string path);

    std::unique_ptr<State> m_state;
    std::string m_path;
};
