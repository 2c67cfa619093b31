/*
 * Implements the keychain interface twice, once over a vector in memory and once over libsecret,
 * and picks one of them for the process. In the libsecret version, lookups go through one search
 * routine and writes through one store routine; both pass attribute tables built by small helpers
 * and checked against one shared schema. Changes there are read-modify-write: the current item is
 * fetched, altered and stored again. The in-memory version does the same work on its vector under
 * a mutex.
 */
#include "Security/CktKeychain.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace CktKeychainStores {

// Public methods take the mutex once and then call Find, which does not lock. The mutex is not
// recursive, so a public method here must not call another one while holding it.
class MemoryKeychain : public CktKeychain {
public:
    bool FindGenericPassword(const std::string& service, const std::string& account, std::string& password) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (const CktKeychainItem* item = Find(service, account)) {
            password = item->password;
            return true;
        }
        return false;
    }
    bool SetGenericPassword(const std::string& service, const std::string& account, const std::string& password) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (CktKeychainItem* item = Find(service, account)) {
            // An existing item keeps its label, creator and description; only the password can
            // change.
            if (item->password != password)
                item->password = password;
            return true;
        }
        // A new item starts with empty label, creator and description until SetAttributes fills
        // them in.
        CktKeychainItem item;
        item.service = service;
        item.account = account;
        item.password = password;
        m_items.push_back(item);
        return true;
    }
    bool SetAttributes(const std::string& service, const std::string& account, const std::string& label,
                       const std::string& creator, const std::string& description) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        CktKeychainItem* item = Find(service, account);
        if (item == nullptr)
            return false;
        item->label = label;
        item->creator = creator;
        item->description = description;
        return true;
    }
    // Returns copies, so the result stays usable after the lock is released and the store changes.
    // An empty creator matches the items that were never given one.
    std::vector<CktKeychainItem> FindByCreator(const std::string& creator) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<CktKeychainItem> found;
        for (const CktKeychainItem& item : m_items) {
            if (item.creator == creator)
                found.push_back(item);
        }
        return found;
    }
    // The whole item is overwritten, its service and account included: replacing ("mail", "ann")
    // by an item holding ("mail", "bob") leaves it findable only under "bob". With no match
    // nothing is added and the result is false.
    bool ReplaceItem(const std::string& service, const std::string& account, const CktKeychainItem& replacement) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        CktKeychainItem* item = Find(service, account);
        if (item == nullptr)
            return false;
        *item = replacement;
        return true;
    }
    bool DeleteGenericPassword(const std::string& service, const std::string& account) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (it->service == service && it->account == account) {
                // Erasing invalidates the iterator, so the loop must end here.
                m_items.erase(it);
                return true;
            }
        }
        return false;
    }
    bool FindItem(const std::string& service, const std::string& account, CktKeychainItem& item) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (const CktKeychainItem* found = Find(service, account)) {
            item = *found;
            return true;
        }
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_items.clear();
    }

private:
    // Call with m_mutex held. The pointer refers into m_items, so it must not be used after the
    // lock is released or after an insertion or removal.
    CktKeychainItem* Find(const std::string& service, const std::string& account)
    {
        for (CktKeychainItem& item : m_items) {
            if (item.service == service && item.account == account)
                return &item;
        }
        return nullptr;
    }

    std::mutex m_mutex;
    std::vector<CktKeychainItem> m_items;
};

// The attribute names here must match the keys given to Put and Attribute, since libsecret checks
// attribute tables against the schema. The label and the password are not attributes: they are
// passed separately when storing, and items cannot be searched by them.
const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "org.thoughtloom.GenericPassword",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"creator", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"description", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Drops the table's reference when an Attributes goes out of scope, which frees the keys and
// values on each return path.
struct HashTableDeleter {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableDeleter>;

Attributes MakeAttributes()
{
    // Both free functions are g_free, so whatever is inserted must be allocated by GLib; a string
    // literal as key would be freed wrongly.
    return Attributes(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
}

void Put(GHashTable* table, const char* key, const std::string& value)
{
    // Copies both strings because the table takes ownership of them. Putting a key again replaces
    // its former value.
    g_hash_table_insert(table, g_strdup(key), g_strdup(value.c_str()));
}

Attributes KeyAttributes(const std::string& service, const std::string& account)
{
    Attributes attributes = MakeAttributes();
    Put(attributes.get(), "service", service);
    Put(attributes.get(), "account", account);
    return attributes;
}

// A missing attribute reads as an empty string, so callers cannot tell it from one stored empty.
std::string Attribute(GHashTable* table, const char* key)
{
    const auto* value = static_cast<const char*>(g_hash_table_lookup(table, key));
    return value != nullptr ? std::string(value) : std::string();
}

class SecretServiceKeychain : public CktKeychain {
public:
    bool FindGenericPassword(const std::string& service, const std::string& account, std::string& password) override
    {
        CktKeychainItem item;
        if (!FindItem(service, account, item))
            return false;
        password = item.password;
        return true;
    }
    bool SetGenericPassword(const std::string& service, const std::string& account, const std::string& password) override
    {
        CktKeychainItem item;
        if (FindItem(service, account, item)) {
            // An unchanged password returns early and spares a write to the service.
            if (item.password == password)
                return true;
            item.password = password;
            // The item still carries the creator and description just read, so the attributes
            // match the stored item and libsecret updates it in place.
            return Store(item);
        }
        // FindItem left the item untouched when it found nothing, so label, creator and
        // description are empty here.
        item.service = service;
        item.account = account;
        item.password = password;
        return Store(item);
    }
    bool SetAttributes(const std::string& service, const std::string& account, const std::string& label,
                       const std::string& creator, const std::string& description) override
    {
        CktKeychainItem item;
        if (!FindItem(service, account, item))
            return false;
        item.label = label;
        item.creator = creator;
        item.description = description;
        // Goes through ReplaceItem, not Store, because creator and description are part of what
        // libsecret matches. Changing the creator from "" to "A" with Store alone would match no
        // stored item and add a second one beside the old.
        return ReplaceItem(service, account, item);
    }
    std::vector<CktKeychainItem> FindByCreator(const std::string& creator) override
    {
        Attributes attributes = MakeAttributes();
        Put(attributes.get(), "creator", creator);
        return Search(attributes.get(), true);
    }
    bool ReplaceItem(const std::string& service, const std::string& account, const CktKeychainItem& item) override
    {
        // The old item goes first so that changed attributes cannot leave a duplicate. The result
        // is ignored, so the new item is stored even when there was nothing to delete.
        DeleteGenericPassword(service, account);
        return Store(item);
    }
    bool DeleteGenericPassword(const std::string& service, const std::string& account) override
    {
        Attributes attributes = KeyAttributes(service, account);
        GError* error = nullptr;
        const gboolean removed = secret_password_clearv_sync(Schema(), attributes.get(), nullptr, &error);
        if (error != nullptr)
            g_error_free(error);
        // False covers both an error and no matching item.
        return removed != FALSE;
    }
    bool FindItem(const std::string& service, const std::string& account, CktKeychainItem& item) override
    {
        Attributes attributes = KeyAttributes(service, account);
        // Without the search-all flag libsecret returns at most one item, so the front is the only
        // candidate.
        std::vector<CktKeychainItem> found = Search(attributes.get(), false);
        if (found.empty())
            return false;
        item = found.front();
        return true;
    }

private:
    static bool Store(const CktKeychainItem& item)
    {
        // The item's own service and account form the key, so a replacement may be stored under
        // another key than the one deleted.
        Attributes attributes = KeyAttributes(item.service, item.account);
        Put(attributes.get(), "creator", item.creator);
        Put(attributes.get(), "description", item.description);
        GError* error = nullptr;
        const gboolean stored = secret_password_storev_sync(Schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                                            item.label.c_str(), item.password.c_str(), nullptr, &error);
        if (error != nullptr)
            g_error_free(error);
        return stored != FALSE;
    }

    // Runs a blocking search and copies each hit into a plain item. With all false it stops at one
    // match. An error gives an empty result, the same as no match.
    static std::vector<CktKeychainItem> Search(GHashTable* attributes, bool all)
    {
        std::vector<CktKeychainItem> found;
        GError* error = nullptr;
        // Unlocking lets locked items be read, which may prompt the user, and loading the secrets
        // makes them available to secret_item_get_secret below.
        const auto flags = static_cast<SecretSearchFlags>((all ? SECRET_SEARCH_ALL : SECRET_SEARCH_NONE) |
                                                          SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
        GList* items = secret_service_search_sync(nullptr, Schema(), attributes, flags, nullptr, &error);
        if (error != nullptr) {
            g_error_free(error);
            return found;
        }
        for (GList* at = items; at != nullptr; at = at->next) {
            auto* secretItem = static_cast<SecretItem*>(at->data);
            GHashTable* itemAttributes = secret_item_get_attributes(secretItem);
            CktKeychainItem item;
            item.service = Attribute(itemAttributes, "service");
            item.account = Attribute(itemAttributes, "account");
            item.creator = Attribute(itemAttributes, "creator");
            item.description = Attribute(itemAttributes, "description");
            // The attribute table, label and secret value are each handed over by libsecret and
            // must be released here, after their text has been copied.
            g_hash_table_unref(itemAttributes);
            if (gchar* label = secret_item_get_label(secretItem)) {
                item.label = label;
                g_free(label);
            }
            if (SecretValue* value = secret_item_get_secret(secretItem)) {
                // The text is null when the secret's content type is not plain text; the password
                // then stays empty but the item is still returned.
                if (const gchar* text = secret_value_get_text(value))
                    item.password = text;
                secret_value_unref(value);
            }
            found.push_back(item);
        }
        // Frees the list and drops the reference held on each item.
        g_list_free_full(items, g_object_unref);
        return found;
    }
};

// One instance serves both Default and ResetMemoryStore, so a reset empties the very store that
// Default handed out.
MemoryKeychain& Memory()
{
    static MemoryKeychain keychain;
    return keychain;
}

}  // namespace CktKeychainStores

CktKeychain& CktKeychain::Default()
{
    // The lambda runs once, on the first call, even with several threads. TL_KEYCHAIN must
    // therefore be set before then; later changes have no effect.
    static CktKeychain* chosen = [] {
        const char* choice = std::getenv("TL_KEYCHAIN");
        // The comparison is exact: "Memory" or an empty value selects the secret service.
        if (choice != nullptr && std::strcmp(choice, "memory") == 0)
            return static_cast<CktKeychain*>(&CktKeychainStores::Memory());
        static CktKeychainStores::SecretServiceKeychain secretService;
        return static_cast<CktKeychain*>(&secretService);
    }();
    return *chosen;
}

// Removes the items but keeps the store object, so references obtained from Default stay valid.
// The choice made by Default is not reconsidered.
void CktKeychain::ResetMemoryStore()
{
    CktKeychainStores::Memory().Clear();
}
