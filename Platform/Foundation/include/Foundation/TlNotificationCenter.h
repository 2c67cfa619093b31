// The program's notification centre: named notifications posted with an object, delivered at
// once, on the main thread, to every observer of the name whose object filter is null or that
// object. Observers added or removed while a notification is delivered take effect after it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TlNotificationCenter {
public:
    using Observer = std::function<void(const std::string& name, const void* object)>;

    static TlNotificationCenter& Default();

    // Answers a token for RemoveObserver; never 0.
    uint64_t AddObserver(const std::string& name, const void* object, Observer observer);
    void RemoveObserver(uint64_t token);
    void Post(const std::string& name, const void* object);

private:
    struct Entry {
        uint64_t token;
        std::string name;
        const void* object;
        Observer observer;
        bool removed;
    };
    std::vector<Entry> m_entries;
    uint64_t m_nextToken = 1;
    int m_posting = 0;
};
