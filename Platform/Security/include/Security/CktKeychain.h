// The user's store of generic passwords: items found by service and account, with a label, a
// creator and a description. Backed by the desktop's secret service (libsecret); the
// environment variable TL_KEYCHAIN=memory gives a store held in memory for the process
// instead (tests, machines without a secret service). Failures are silent: a failed lookup
// finds nothing, a failed store leaves nothing behind.
#pragma once

#include <string>
#include <vector>

struct CktKeychainItem {
    std::string service;
    std::string account;
    std::string label;
    std::string creator;
    std::string description;
    std::string password;  // UTF-8
};

class CktKeychain {
public:
    virtual ~CktKeychain() = default;

    // The store of the process, chosen on first use.
    static CktKeychain& Default();
    // The in-memory store emptied (tests).
    static void ResetMemoryStore();

    // The password of the item with exactly that service and account.
    virtual bool FindGenericPassword(const std::string& service, const std::string& account, std::string& password) = 0;
    // Adds the item, or gives an existing one the password when it differs.
    virtual bool SetGenericPassword(const std::string& service, const std::string& account,
                                    const std::string& password) = 0;
    // The label, creator and description of the item with that service and account.
    virtual bool SetAttributes(const std::string& service, const std::string& account, const std::string& label,
                               const std::string& creator, const std::string& description) = 0;
    // Every item of that creator, with its password.
    virtual std::vector<CktKeychainItem> FindByCreator(const std::string& creator) = 0;
    // Replaces the item with that service and account by the given one.
    virtual bool ReplaceItem(const std::string& service, const std::string& account, const CktKeychainItem& item) = 0;
    virtual bool DeleteGenericPassword(const std::string& service, const std::string& account) = 0;
    // Whether the item exists, with its attributes.
    virtual bool FindItem(const std::string& service, const std::string& account, CktKeychainItem& item) = 0;
};
