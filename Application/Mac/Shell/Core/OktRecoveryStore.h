// The recovery copies of edited maps that auto-save keeps: each one a copy of the map and a small
// record of what it is a copy of, in a folder of the user's own data that only the user can
// open. Both are written whole under a temporary name and then renamed into place, the copy
// first, so that a record never names a half-written copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OktRecoveryStore {
public:
    struct Entry {
        std::string id;
        // The recovered map.
        std::string copyPath;
        // The map's own file; empty for a map never saved.
        std::string originalPath;
        // The map's name when the copy was written.
        std::string title;
        // Seconds since the epoch.
        int64_t savedAt = 0;
        // The process that wrote it.
        int64_t process = 0;
        // The lock file that process holds while it runs; empty in records that name none.
        std::string lock;
    };

    // "ThoughtLoom/Recovered Maps" in the user's data folder ($XDG_DATA_HOME), made with mode
    // 0700 when asked; empty when there is none.
    static std::string Folder(bool create);
    static std::string NewId();
    // Where the copy of the id goes, with the extension of the map's own file.
    static std::string CopyPath(const std::string& id, const std::string& extension);
    // Writes the entry's record; its copy is already in place. False on failure.
    static bool WriteRecord(const Entry& entry);
    // The copies left by programs that no longer run, newest first; records whose copy is
    // missing are left out.
    static std::vector<Entry> List();
    // Removes the copy and the record of the id.
    static void Remove(const std::string& id);
    // The name of the lock file this process holds for as long as it runs, taken on the first
    // call; its records name it, so that a process that ended, reaped or not, is told from a
    // live one. Empty when it cannot be taken.
    static std::string ProcessLock();
    // What names the map whose copy is at the path: its own file, else its title; the path
    // itself when it is no recovery copy.
    static std::string MapNameOfCopy(const std::string& path);
};
