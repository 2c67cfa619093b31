// The program's notification centre: named notifications posted with an object, delivered at
// once, on the main thread, to every observer of the name whose object filter is null or that
// object. Observers added or removed while a notification is delivered take effect after it.
// A notification may carry user information: texts by key, read by observers while it is
// delivered.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TlNotificationCenter {
public:
    using Observer = std::function<void(const std::string& name, const void* object)>;

    static TlNotificationCenter& Default();

    // Answers a token for RemoveObserver; never 0.
    uint64_t AddObserver(const std::string& name, const void* object, Observer observer);
    void RemoveObserver(uint64_t token);
    using UserInfo = std::map<std::string, std::string>;
    void Post(const std::string& name, const void* object, const UserInfo& userInfo = UserInfo());
    // The user information of the notification being delivered (empty outside a delivery).
    const UserInfo& GetUserInfo() const;
    // A boolean of it ("1" or "0"); the fallback when the key is missing.
    bool GetUserInfoBool(const std::string& key, bool fallback = false) const;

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
    std::vector<UserInfo> m_userInfos;
};
