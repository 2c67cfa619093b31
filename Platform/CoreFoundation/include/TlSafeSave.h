// The temporary file of a safe save: written beside the target, flushed, then renamed over it,
// so that a failed save leaves the old file whole. Temporaries are named
// ".<target name>.tmp-XXXXXX" and locked while their save runs, so that a later save of the same
// target can tell what a killed save left behind from what a running one is writing.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

class TlSafeSaveTemporary {
public:
    // Creates the temporary (empty, mode 0600) beside target; IsOpen tells whether it was made.
    explicit TlSafeSaveTemporary(const std::string& target);
    TlSafeSaveTemporary(const TlSafeSaveTemporary&) = delete;
    TlSafeSaveTemporary& operator=(const TlSafeSaveTemporary&) = delete;
    // Removes the temporary unless it was committed.
    ~TlSafeSaveTemporary();

    bool IsOpen() const { return m_descriptor >= 0; }
    // The errno of the creation or the commit that failed; 0 before any failure.
    int GetError() const { return m_error; }
    // Open, and holding the lock, until the commit or the object goes; the caller may write
    // through it but does not close it.
    int GetDescriptor() const { return m_descriptor; }
    const std::string& GetPath() const { return m_path; }

    // Renames the written and flushed temporary over the target and syncs the folder; then
    // removes the temporaries of earlier saves of the target that no save holds and that are
    // older than this one. False when the rename failed.
    bool Commit();

    // The name a temporary of target starts with, before its six random characters.
    static std::string TemporaryPrefix(const std::string& targetName);

private:
    void RemoveStaleTemporaries() const;

    std::string m_target;
    std::string m_folder;
    std::string m_prefix;
    std::string m_path;
    int m_descriptor;
    int m_error = 0;
    struct timespec m_created;
    bool m_committed;
};

// Who may read what a safe save writes: its owner only, or as the file it replaces (a new file
// as the umask makes it), for files written to be shared such as exports.
enum class TlSafeSaveMode { kOwnerOnly, kLikeTarget };

// The mode a file written to be shared takes: the mode of the file at target, or for a new one
// what the process's umask gives.
unsigned TlSafeSaveSharedMode(const std::string& target);

// Writes the bytes whole to target through a temporary: the target is replaced only once every
// byte is on disk. False, with the errno in error, when anything fails; the target is untouched.
bool TlSafeSaveWrite(const std::string& target, const void* data, size_t length, int& error,
                     TlSafeSaveMode mode = TlSafeSaveMode::kOwnerOnly);
