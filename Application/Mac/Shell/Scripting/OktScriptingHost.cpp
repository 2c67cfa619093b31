/*
 * Serves the open maps as a tree of D-Bus objects, so that scripts can read and change them. The
 * constructor registers the subtree; GDBus then asks Introspect for a node's interface and gives
 * its calls to MethodCall, which only queues them. WorkOffCalls empties the queue from the main
 * loop, and Answer checks the sender, resolves the path to a live object and hands over to the
 * handler of its interface. In the other direction OnDocumentEvent collects changed objects and
 * EmitChanges announces them later. Documents keeps the document numbers and subscriptions that
 * both directions share.
 */
#include "OktScriptingHost.h"

#include "CktBoundary.h"
#include "CktCppMapDocument.h"
#include "CktDataModelProperty.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktHostDocument.h"
#include "CktId.h"
#include "CktMapViewController.h"
#include "CktRelationship.h"
#include "CktScriptBoundary.h"
#include "CktScriptDocument.h"
#include "CktScriptText.h"
#include "CktScriptHyperlink.h"
#include "CktScriptRelationship.h"
#include "CktScriptTask.h"
#include "CktScriptTopic.h"
#include "CktTopic.h"
#include "OktMapDocument.h"

#include <gio/gio.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

// A node of the tree resolved to its document and object.
struct SktScriptingNode {
    // Stays null until Resolve has matched the number in a path to an open document.
    CktDocument* m_document = nullptr;
    // 'd' the document, 't' topic, 'b' boundary, 'r' relationship, 'k' task, 'h' hyperlink.
    char m_kind = 0;
    // Null for the document itself. For a task or a hyperlink it is the topic that carries it,
    // because their paths hold the topic's id under another letter.
    CktDataModelObject* m_object = nullptr;
};

// Static functions that are given the host as an argument or as callback data. Being nested in the
// class, they can use its private members while GLib's types stay inside this source.
struct OktScriptingHost::Detail {
    // The error's name says what it is; the message says why.
    static constexpr const char* kAccessDenied = "Only the user's own programs may script maps";
    // No text of a map is longer (the notes reader's limit); longer arguments are refused unread.
    static constexpr gsize kMaxArgumentBytes = 16u << 20;

    // The names are the keys of m_nodes and, after kInterfacePrefix, the D-Bus interface names. A
    // letter not listed, 0 included, gives the root's interface; Introspect passes 0 for the root
    // on purpose.
    static const char* InterfaceOfKind(char kind)
    {
        switch (kind) {
        case 'd': return "Document";
        case 't': return "Topic";
        case 'b': return "Boundary";
        case 'r': return "Relationship";
        case 'k': return "Task";
        case 'h': return "Hyperlink";
        default: return "Scripting";
        }
    }

    static GDBusInterfaceInfo* Info(OktScriptingHost* host, const char* name)
    {
        // The constructor stores a node only after checking that it has a first interface, so
        // interfaces[0] needs no test here. An unknown name gives null.
        auto found = host->m_nodes.find(name);
        return found != host->m_nodes.end() ? static_cast<GDBusNodeInfo*>(found->second)->interfaces[0] : nullptr;
    }

    // The current documents; numbers of closed documents are forgotten.
    static std::vector<CktDocument*> Documents(OktScriptingHost* host)
    {
        std::vector<CktDocument*> documents = host->m_documents();
        // Rebuilt from the open documents at each call. With A as 1, B as 2 and the next number 3,
        // closing A and opening C leaves B at 2 and gives C 3: numbers only go up, so a script's
        // path to A does not come to mean C.
        std::map<CktDocument*, unsigned> kept;
        for (CktDocument* document : documents) {
            auto found = host->m_serials.find(document);
            kept[document] = found != host->m_serials.end() ? found->second : host->m_nextSerial++;
        }
        host->m_serials = std::move(kept);
        // Closed documents took their publishers with them.
        std::set<CktDocument*> watched;
        // This function runs for nearly every request, so m_watched keeps a document from being
        // subscribed a second time.
        for (CktDocument* document : documents) {
            if (host->m_watched.count(document) == 0) {
                document->GetEventPublisher()->Subscribe(host, &OktScriptingHost::OnDocumentEvent, kEventValuePropertyModified);
            }
            watched.insert(document);
        }
        host->m_watched = std::move(watched);
        return documents;
    }

    // Tells the changed objects' values, once per object and interface.
    static gboolean EmitChanges(gpointer data)
    {
        auto* host = static_cast<OktScriptingHost*>(data);
        // Cleared first: the source ends with this run, and a change heard from now on has to be
        // able to schedule a new one.
        host->m_signalSource = 0;
        for (const auto& [path, kind] : host->m_changed) {
            GDBusInterfaceInfo* info = Info(host, kind.c_str());
            if (info == nullptr) {
                continue;
            }
            // The property names go into the signal's list of invalidated properties and its
            // dictionary of new values stays empty. Listeners read what they need, and no value
            // has to be fetched from an object that may be gone by now.
            GVariantBuilder names;
            g_variant_builder_init(&names, G_VARIANT_TYPE("as"));
            for (GDBusPropertyInfo** property = info->properties; property != nullptr && *property != nullptr; ++property) {
                g_variant_builder_add(&names, "s", (*property)->name);
            }
            // A null destination broadcasts the signal to whoever listens.
            g_dbus_connection_emit_signal(host->m_connection, nullptr, path.c_str(), "org.freedesktop.DBus.Properties",
                                          "PropertiesChanged",
                                          g_variant_new("(s@a{sv}@as)", (std::string(kInterfacePrefix) + kind).c_str(),
                                                        g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0),
                                                        g_variant_builder_end(&names)),
                                          nullptr);
        }
        host->m_changed.clear();
        return G_SOURCE_REMOVE;
    }

    // Writes the 16 bytes of an id as 32 capital hex digits, so that byte 10 becomes "0A". D-Bus
    // path elements allow letters, digits and underscores only, which this form meets. ParseIdHex
    // is the way back.
    static std::string IdHex(const CktId& id)
    {
        std::string text;
        char digits[3];
        for (int index = 0; index < 16; ++index) {
            std::snprintf(digits, sizeof(digits), "%02X", id.GetBytes()[index]);
            text += digits;
        }
        return text;
    }

    // Accepts exactly what IdHex writes; small letters are refused, so an object has one spelling.
    // On false the id may be partly filled and must not be used.
    static bool ParseIdHex(const std::string& text, CktId* id)
    {
        if (text.size() != 32) {
            return false;
        }
        for (size_t index = 0; index < 16; ++index) {
            unsigned value = 0;
            for (size_t digit = 0; digit < 2; ++digit) {
                const char c = text[index * 2 + digit];
                const int nibble = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (nibble < 0) {
                    return false;
                }
                // The first digit is the high half of the byte: "1F" gives 1, then 1 * 16 + 15 =
                // 31.
                value = value * 16 + static_cast<unsigned>(nibble);
            }
            id->GetBytes()[index] = static_cast<unsigned char>(value);
        }
        return !id->IsNull();
    }

    // Builds the path that Resolve reads back: document 3 alone is "/d3" below the root, and one
    // of its topics "/d3_t" with 32 hex digits after it. "/" is a valid D-Bus path and stands for
    // no object, as a path argument or result cannot be empty.
    static std::string PathOf(OktScriptingHost* host, CktDocument* document, char kind, CktDataModelObject* object)
    {
        // Run for its effect: a document opened since the last request gets its number here,
        // before the lookup.
        Documents(host);
        auto found = host->m_serials.find(document);
        if (found == host->m_serials.end()) {
            return "/";
        }
        std::string path = std::string(kRootPath) + "/d" + std::to_string(found->second);
        if (kind != 'd') {
            // Without an id there is nothing to find the object by later, so it gets no path.
            if (object == nullptr || !object->HasObjectId()) {
                return "/";
            }
            path += std::string("_") + kind + IdHex(object->GetObjectId());
        }
        return path;
    }

    // Finds the letter from the object's class. Task and hyperlink do not come out of here, since
    // their object is a topic; TopicCall asks PathOf for those letters directly.
    static std::string PathOfObject(OktScriptingHost* host, CktDocument* document, CktDataModelObject* object)
    {
        char kind = dynamic_cast<CktTopic*>(object) != nullptr          ? 't'
                    : dynamic_cast<CktBoundary*>(object) != nullptr     ? 'b'
                    : dynamic_cast<CktRelationship*>(object) != nullptr ? 'r'
                                                                        : 0;
        return kind != 0 ? PathOf(host, document, kind, object) : std::string("/");
    }

    // The node of a path; false when it names nothing that exists now.
    static bool Resolve(OktScriptingHost* host, const char* node, SktScriptingNode* resolved)
    {
        if (node == nullptr || node[0] != 'd') {
            return false;
        }
        const std::string text(node + 1);
        const size_t split = text.find('_');
        // Without an underscore split is npos, and substr then takes the whole text as the number.
        const std::string number = text.substr(0, split);
        // Digits only and nine at most: 999999999 still fits an unsigned of 32 bits, so stoul
        // neither throws nor has its result cut.
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        const unsigned serial = static_cast<unsigned>(std::stoul(number));
        // The list is refreshed by the same call, so a closed document's number matches nothing.
        for (CktDocument* document : Documents(host)) {
            if (host->m_serials[document] == serial) {
                resolved->m_document = document;
            }
        }
        if (resolved->m_document == nullptr) {
            return false;
        }
        if (split == std::string::npos) {
            resolved->m_kind = 'd';
            return true;
        }
        const std::string rest = text.substr(split + 1);
        CktId id;
        // One kind letter and 32 digits make 33. The length is tested first, so rest[0] exists
        // when it is looked at.
        if (rest.size() != 33 || std::strchr("tbrkh", rest[0]) == nullptr || !ParseIdHex(rest.substr(1), &id)) {
            return false;
        }
        resolved->m_kind = rest[0];
        // Looked up by id at each request; no object pointer is kept between calls, because the
        // user may delete the object meanwhile.
        resolved->m_object = resolved->m_document->FindDataModelObjectById(id);
        const bool topicKind = resolved->m_kind == 't' || resolved->m_kind == 'k' || resolved->m_kind == 'h';
        // The letter must fit the class of the object found. The handlers rely on this when they
        // cast m_object with static_cast.
        return (topicKind && dynamic_cast<CktTopic*>(resolved->m_object) != nullptr) ||
               (resolved->m_kind == 'b' && dynamic_cast<CktBoundary*>(resolved->m_object) != nullptr) ||
               (resolved->m_kind == 'r' && dynamic_cast<CktRelationship*>(resolved->m_object) != nullptr);
    }

    // Gives the part after the root and its slash, as a pointer into the given path that lives no
    // longer than that path. The root itself, and a path that merely starts with the same letters,
    // give null.
    static const char* NodeOfPath(const char* path)
    {
        const size_t length = std::strlen(kRootPath);
        if (std::strncmp(path, kRootPath, length) != 0) {
            return nullptr;
        }
        return path[length] == '/' ? path + length + 1 : nullptr;
    }

    // The catalogue's errors as one error domain, each code registered with its D-Bus name.
    static GQuark ErrorDomain()
    {
        // Built once, at the first error. The names are static because the entries keep pointers
        // into their text.
        static const GQuark domain = [] {
            constexpr size_t count = kScriptErrorCount;
            static std::string names[count];
            static GDBusErrorEntry entries[count];
            for (size_t index = 0; index < count; ++index) {
                // Appended in place: GCC 12 warns wrongly of the temporaries of a sum at -O2.
                names[index] = kInterfacePrefix;
                names[index] += "Error.";
                names[index] += CktScripting::ErrorEntry(static_cast<EktScriptError>(index)).m_name;
                // The code is the enum value itself, which lets ErrorOf pass a reply's error on
                // with a plain cast.
                entries[index] = {static_cast<gint>(index), names[index].c_str()};
            }
            static volatile gsize quark = 0;
            g_dbus_error_register_error_domain("tl-scripting-error-quark", &quark, entries, count);
            return static_cast<GQuark>(quark);
        }();
        return domain;
    }

    // The error's name, and as message its number and text ("-1719: There is no object ...").
    static GError* ErrorOf(const CktScriptReply& reply)
    {
        const std::string message = std::to_string(reply.GetErrorNumber()) + ": " + reply.GetErrorText();
        // The caller owns the error and either frees it after answering or hands it on through its
        // own error argument.
        return g_error_new_literal(ErrorDomain(), static_cast<gint>(reply.GetError()), message.c_str());
    }

    // Goes through a reply so that the catalogue's number and text are used, with the argument
    // worked into the text.
    static GError* ErrorOf(EktScriptError error, const std::string& argument = {})
    {
        CktScriptReply reply;
        reply.SetError(error, argument);
        return ErrorOf(reply);
    }

    // Only peers running as this user are served; the answer is kept per unique bus name.
    static bool IsPeerAllowed(OktScriptingHost* host, const char* sender)
    {
        // A direct connection without a bus daemon has no sender names, so there is nobody to ask
        // about.
        if (sender == nullptr) {
            return true;
        }
        // The bus does not give a unique name to a second connection, so an answer stays right for
        // as long as it is kept.
        auto found = host->m_peers.find(sender);
        if (found != host->m_peers.end()) {
            return found->second;
        }
        bool allowed = false;
        // Waits for the bus daemon, 5 seconds at most, which holds up the main loop; the kept
        // answer spares later calls this.
        GVariant* answer = g_dbus_connection_call_sync(
            host->m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "GetConnectionUnixUser", g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000,
            nullptr, nullptr);
        // No answer, be it an error or a timeout, leaves allowed at false.
        if (answer != nullptr) {
            guint32 uid = 0;
            g_variant_get(answer, "(u)", &uid);
            allowed = uid == static_cast<guint32>(getuid());
            g_variant_unref(answer);
        }
        host->m_peers[sender] = allowed;
        return allowed;
    }

    // Gives the scripting object for a node's letter; one topic can be wrapped in three ways. A
    // document has no wrapper here, so GetProperty and SetProperty deal with kind 'd' before they
    // use the result.
    static std::unique_ptr<CktScriptObject> WrapperOf(const SktScriptingNode& node)
    {
        auto* topic = dynamic_cast<CktTopic*>(node.m_object);
        switch (node.m_kind) {
        case 't': return std::make_unique<CktScriptTopic>(topic);
        case 'k': return std::make_unique<CktScriptTask>(topic);
        case 'h': return std::make_unique<CktScriptHyperlink>(topic);
        case 'b': return std::make_unique<CktScriptBoundary>(dynamic_cast<CktBoundary*>(node.m_object));
        case 'r': return std::make_unique<CktScriptRelationship>(dynamic_cast<CktRelationship*>(node.m_object));
        default: return nullptr;
        }
    }

    // D-Bus names start with a capital and the object model's keys with a small letter: "DueDate"
    // becomes "dueDate". Keys in a script's record pass through here too, so both spellings of the
    // first letter are accepted. UnknownKey goes the other way.
    static std::string KeyOf(const char* name)
    {
        std::string key(name);
        if (!key.empty()) {
            key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        }
        return key;
    }

    // A value as the property's signature asks; "v" carries the value's own type, an empty
    // array of variants standing for no value.
    static GVariant* VariantOf(const CktScriptValue& value, const char* signature)
    {
        GVariant* plain = nullptr;
        if (const auto* flag = std::get_if<bool>(&value)) {
            plain = g_variant_new_boolean(*flag);
        } else if (const auto* whole = std::get_if<int32_t>(&value)) {
            // A whole number is widened where the interface declares a double, since a client
            // rejects or misreads a value of another type than declared.
            plain = std::strcmp(signature, "d") == 0 ? g_variant_new_double(*whole) : g_variant_new_int32(*whole);
        } else if (const auto* real = std::get_if<float>(&value)) {
            // The cast cuts the fraction off: 2.7 goes out as 2.
            plain = std::strcmp(signature, "i") == 0 ? g_variant_new_int32(static_cast<int32_t>(*real))
                                                     : g_variant_new_double(*real);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            plain = g_variant_new_string(text->c_str());
        } else if (const auto* code = std::get_if<SktScriptCode>(&value)) {
            plain = g_variant_new_string(CktScripting::CodeText(code->m_code).c_str());
        } else if (const auto* color = std::get_if<SktScriptColor>(&value)) {
            plain = g_variant_new("(dddd)", static_cast<double>(color->m_red), static_cast<double>(color->m_green),
                                  static_cast<double>(color->m_blue), static_cast<double>(color->m_alpha));
        } else if (const auto* date = std::get_if<SktScriptDate>(&value)) {
            plain = g_variant_new_double(date->m_seconds);
        } else {
            // D-Bus carries no empty structure: no value is an empty array of variants.
            plain = std::strcmp(signature, "v") == 0 ? g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0) : g_variant_new_string("");
        }
        // The wrapping comes last, around the value in its own type. The result is a floating
        // reference, which the variant or reply it is put into takes over.
        return std::strcmp(signature, "v") == 0 ? g_variant_new_variant(plain) : plain;
    }

    // A value given by a script; false for a type the object model has no use for.
    static bool ValueOf(GVariant* given, const std::string& key, CktScriptValue* value)
    {
        // Takes a variant's content out of its wrapping, one layer deep. Both branches yield a
        // reference of our own, so the unref at the end suits either. An empty tuple or an empty
        // array of variants is read as no value, which mirrors what VariantOf sends.
        GVariant* variant = g_variant_is_of_type(given, G_VARIANT_TYPE_VARIANT) ? g_variant_get_variant(given)
                                                                                : g_variant_ref(given);
        bool known = true;
        if (g_variant_is_of_type(variant, G_VARIANT_TYPE_BOOLEAN)) {
            *value = static_cast<bool>(g_variant_get_boolean(variant));
        } else if (g_variant_is_of_type(variant, G_VARIANT_TYPE_INT32)) {
            *value = static_cast<int32_t>(g_variant_get_int32(variant));
        } else if (g_variant_is_of_type(variant, G_VARIANT_TYPE_DOUBLE)) {
            const double number = g_variant_get_double(variant);
            // D-Bus has no date type, so the key decides: a double for "dueDate" is a date in
            // seconds, one for another key a plain number. The name must be longer than the
            // ending, so a key of just "Date" does not count.
            if (key.size() > 4 && key.compare(key.size() - 4, 4, "Date") == 0) {
                *value = SktScriptDate{number};
                // An infinite date or one that is not a number is refused as a wrong type.
                known = std::isfinite(number);
            } else {
                *value = static_cast<float>(number);
            }
        } else if (g_variant_is_of_type(variant, G_VARIANT_TYPE_STRING)) {
            *value = std::string(g_variant_get_string(variant, nullptr));
        } else if (g_variant_is_of_type(variant, G_VARIANT_TYPE("(dddd)"))) {
            double red = 0, green = 0, blue = 0, alpha = 0;
            g_variant_get(variant, "(dddd)", &red, &green, &blue, &alpha);
            *value = SktScriptColor{static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                                    static_cast<float>(alpha)};
        } else if (g_variant_is_of_type(variant, G_VARIANT_TYPE_UNIT)
                   || (g_variant_is_of_type(variant, G_VARIANT_TYPE("av")) && g_variant_n_children(variant) == 0)) {
            *value = std::monostate();
        } else {
            known = false;
        }
        g_variant_unref(variant);
        return known;
    }

    // The record of a dictionary, under the object model's keys, and the keys as the script
    // gave them, in the same order.
    static bool RecordOf(GVariant* dictionary, CktScriptRecord* record, std::vector<std::string>* names)
    {
        GVariantIter iter;
        const char* name = nullptr;
        GVariant* given = nullptr;
        bool valid = true;
        g_variant_iter_init(&iter, dictionary);
        // The name is borrowed from the dictionary, while the value is a new reference that has to
        // be released in each round.
        while (g_variant_iter_next(&iter, "{&sv}", &name, &given)) {
            CktScriptValue value;
            const std::string key = KeyOf(name);
            // ValueOf stands before the && so that it runs for each entry, also after a bad one.
            // One bad value makes the whole record invalid, but record and names still grow
            // together, and an index found in one is good for the other.
            valid = ValueOf(given, key, &value) && valid;
            record->emplace_back(key, value);
            names->emplace_back(name);
            g_variant_unref(given);
        }
        return valid;
    }

    // Turns objects into an array of paths in their order. Objects without a path are left out, so
    // the array can be shorter than the list and its positions need not match the model's indexes.
    static GVariant* PathList(OktScriptingHost* host, CktDocument* document, const std::vector<CktDataModelObject*>& list)
    {
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("ao"));
        for (CktDataModelObject* object : list) {
            const std::string path = PathOfObject(host, document, object);
            if (path != "/") {
                g_variant_builder_add(&builder, "o", path.c_str());
            }
        }
        return g_variant_builder_end(&builder);
    }

    // A vector of topics is no vector of their base class, so the pointers are copied over, each
    // converted on the way.
    template <class T>
    static std::vector<CktDataModelObject*> Objects(const std::vector<T*>& list)
    {
        return std::vector<CktDataModelObject*>(list.begin(), list.end());
    }

    // The answer of the methods that give one object. The path's temporary string lives until the
    // call is over, and g_variant_new copies it.
    static GVariant* Single(OktScriptingHost* host, CktDocument* document, CktDataModelObject* object)
    {
        return g_variant_new("(o)", object != nullptr ? PathOfObject(host, document, object).c_str() : "/");
    }

    // The object of a path given as an argument, in the same document; null when none.
    static CktDataModelObject* ObjectOfPath(OktScriptingHost* host, CktDocument* document, const char* path)
    {
        SktScriptingNode node;
        const char* name = NodeOfPath(path);
        // A path into another open map is refused as well: objects of two documents must not be
        // joined by one call. The path of the document itself ends in null too, because its node
        // has no object.
        if (name == nullptr || !Resolve(host, name, &node) || node.m_document != document) {
            return nullptr;
        }
        return node.m_object;
    }

    // The index of the first key of a record that is no writable property of the interface;
    // the record's size when none.
    static size_t UnknownKey(OktScriptingHost* host, const char* kind, const CktScriptRecord& record)
    {
        // Without the interface's description no key counts as known, so a record that is not
        // empty fails at its first key.
        GDBusInterfaceInfo* info = Info(host, kind);
        for (size_t index = 0; index < record.size(); ++index) {
            std::string name = record[index].first;
            if (!name.empty()) {
                name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            }
            GDBusPropertyInfo* property = info != nullptr ? g_dbus_interface_info_lookup_property(info, name.c_str()) : nullptr;
            // A property that can only be read is refused like one that does not exist.
            if (property == nullptr || (property->flags & G_DBUS_PROPERTY_INFO_FLAGS_WRITABLE) == 0) {
                return index;
            }
        }
        return record.size();
    }

    // The error of a request that took a record: a key the object model does not know is named
    // as the script gave it, not as the model spells it.
    static GError* ErrorOfRecord(const CktScriptReply& reply, const CktScriptRecord& record, const std::vector<std::string>& names)
    {
        if (reply.GetError() == EktScriptError::UnknownProperty) {
            // The reply holds the finished text but not the key. So the same error is made for
            // each key of the record, and the one whose text equals the reply's is the key meant;
            // its index leads to the script's own spelling.
            for (size_t index = 0; index < record.size(); ++index) {
                CktScriptReply spelt;
                spelt.SetError(EktScriptError::UnknownProperty, record[index].first);
                if (spelt.GetErrorText() == reply.GetErrorText()) {
                    return ErrorOf(EktScriptError::UnknownProperty, names[index]);
                }
            }
        }
        return ErrorOf(reply);
    }

    // Creates an object of the interface kind from the properties record of the first argument.
    // A record with a key the kind cannot take is refused before anything is made; a new object
    // whose properties failed stays in the map, and the failure is the answer.
    template <class TCreate>
    static GVariant* Created(OktScriptingHost* host, CktDocument* document, const char* kind, GVariant* parameters,
                             GError** error, TCreate create)
    {
        // Returns a reference of our own, released as soon as the record has been read from it.
        GVariant* dictionary = g_variant_get_child_value(parameters, 0);
        CktScriptRecord record;
        std::vector<std::string> names;
        const bool valid = RecordOf(dictionary, &record, &names);
        g_variant_unref(dictionary);
        if (!valid) {
            *error = ErrorOf(EktScriptError::WrongValueType, "properties");
            return nullptr;
        }
        if (const size_t unknown = UnknownKey(host, kind, record); unknown < record.size()) {
            *error = ErrorOf(EktScriptError::UnknownProperty, names[unknown]);
            return nullptr;
        }
        CktScriptReply reply;
        CktDataModelObject* created = create(record, &reply);
        // A create that yields nothing without giving a reason is answered with the error of a
        // fresh reply, so a null result comes with an error set.
        if (created == nullptr || reply.HasError()) {
            *error = ErrorOfRecord(reply.HasError() ? reply : CktScriptReply(), record, names);
            return nullptr;
        }
        return Single(host, document, created);
    }

    static GVariant* DocumentCall(OktScriptingHost* host, const SktScriptingNode& node, const char* method,
                                  GVariant* parameters, GError** error)
    {
        CktScriptDocument document(node.m_document);
        CktScriptReply reply;
        if (std::strcmp(method, "Save") == 0) {
            // To the map's own file, never through a dialog.
            auto* owner = dynamic_cast<CktCppMapDocument*>(node.m_document->GetHostDocument());
            OktMapDocument* map = owner != nullptr ? owner->GetOwner() : nullptr;
            // A map with no host of this kind, or one that cannot be saved in place, is reported
            // instead of asking the user for a name.
            if (map == nullptr || !map->CanSaveInPlace()) {
                *error = ErrorOf(EktScriptError::NoFileToSave);
                return nullptr;
            }
            if (!map->SaveToPath(map->GetFilePath())) {
                *error = ErrorOf(EktScriptError::NotSaved);
                return nullptr;
            }
            return g_variant_new_tuple(nullptr, 0);
        }
        if (std::strcmp(method, "Topics") == 0) {
            return g_variant_new("(@ao)", PathList(host, node.m_document, Objects(document.GetTopics())));
        }
        if (std::strcmp(method, "TopicAtIndex") == 0) {
            gint32 index = 0;
            g_variant_get(parameters, "(i)", &index);
            CktTopic* topic = document.GetTopicAtIndex(index);
            // The script gets its own index back in the error's text.
            if (topic == nullptr) {
                *error = ErrorOf(EktScriptError::NoSuchIndex, std::to_string(index));
                return nullptr;
            }
            return Single(host, node.m_document, topic);
        }
        if (std::strcmp(method, "TopicWithUniqueId") == 0) {
            const char* id = nullptr;
            g_variant_get(parameters, "(&s)", &id);
            CktTopic* topic = document.GetTopicWithUniqueId(id, &reply);
            if (topic == nullptr) {
                // The reply's own error goes first; only when it has none is the id reported as
                // not found. The void casts give both arms the same type.
                reply.HasError() ? void(*error = ErrorOf(reply)) : void(*error = ErrorOf(EktScriptError::NoTopicWithId, id));
                return nullptr;
            }
            return Single(host, node.m_document, topic);
        }
        if (std::strcmp(method, "Zoom") == 0) {
            gint32 mode = 0;
            g_variant_get(parameters, "(i)", &mode);
            if (!document.Zoom(mode, &reply)) {
                *error = ErrorOf(reply);
                return nullptr;
            }
        } else if (std::strcmp(method, "SelectAll") == 0) {
            document.SelectAll();
        } else if (std::strcmp(method, "DeselectAll") == 0) {
            document.DeselectAll();
        } else if (std::strcmp(method, "Selection") == 0) {
            return g_variant_new("(@ao)", PathList(host, node.m_document, document.GetSelection()));
        } else if (std::strcmp(method, "Select") == 0) {
            GVariantIter* iter = nullptr;
            const char* path = nullptr;
            std::vector<CktDataModelObject*> objects;
            g_variant_get(parameters, "(ao)", &iter);
            bool found = true;
            // The loop stops at the first path without an object. The null pushed for it does no
            // harm, because the list is dropped when found is false.
            while (found && g_variant_iter_next(iter, "&o", &path)) {
                CktDataModelObject* object = ObjectOfPath(host, node.m_document, path);
                found = object != nullptr;
                objects.push_back(object);
            }
            // Released before the test, so that the error's way out needs no release of its own.
            g_variant_iter_free(iter);
            // All or nothing: a path that names no object of this map is an error.
            if (!found) {
                *error = ErrorOf(EktScriptError::DeletedObject);
                return nullptr;
            }
            document.Select(objects);
        }
        // The methods with nothing to give back end here with an empty tuple, as their callers
        // still wait for a reply.
        return g_variant_new_tuple(nullptr, 0);
    }

    // Leaves the index untouched when the arguments are not a single integer, so the caller's
    // starting value of 0 stays in force.
    static bool IndexArgument(GVariant* parameters, gint32* index)
    {
        if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(i)"))) {
            g_variant_get(parameters, "(i)", index);
            return true;
        }
        return false;
    }

    // The topic's title as a text object: its characters and formats, each edit one undoable step.
    static GVariant* TitleCall(CktTopic* topic, const char* method, GVariant* parameters, GError** error)
    {
        // Serves three methods: reading the attributes at a position, replacing characters, and in
        // the last branch setting attributes. All three leave done false on failure and meet at
        // the common error below; the reading one returns early when it succeeds.
        CktScriptText title(topic);
        CktScriptReply reply;
        guint32 start = 0;
        guint32 length = 0;
        bool done = false;
        CktScriptRecord record;
        std::vector<std::string> names;
        if (std::strcmp(method, "TitleAttributes") == 0) {
            g_variant_get(parameters, "(u)", &start);
            CktScriptRecord attributes;
            if (title.GetAttributes(start, &attributes, &reply)) {
                GVariantBuilder builder;
                g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
                for (auto& [key, value] : attributes) {
                    std::string name = key;
                    // Keys go out with a capital, the form the interface uses; RecordOf lowers
                    // them again when a script sends them back.
                    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
                    // Passing "d" sends whole numbers as doubles too, so a script sees one number
                    // type for an attribute.
                    g_variant_builder_add(&builder, "{sv}", name.c_str(), VariantOf(value, "d"));
                }
                return g_variant_new("(@a{sv})", g_variant_builder_end(&builder));
            }
        } else if (std::strcmp(method, "ReplaceTitleCharacters") == 0) {
            const char* text = nullptr;
            g_variant_get(parameters, "(uu&s)", &start, &length, &text);
            done = title.ReplaceCharacters(start, length, text, &reply);
        } else {
            // The null skips the dictionary, which is then fetched as a child with a reference of
            // its own.
            g_variant_get(parameters, "(uu@a{sv})", &start, &length, nullptr);
            GVariant* dictionary = g_variant_get_child_value(parameters, 2);
            const bool valid = RecordOf(dictionary, &record, &names);
            g_variant_unref(dictionary);
            if (!valid) {
                *error = ErrorOf(EktScriptError::WrongValueType, "attributes");
                return nullptr;
            }
            done = title.SetAttributes(start, length, record, &reply);
        }
        if (!done) {
            *error = ErrorOfRecord(reply.HasError() ? reply : CktScriptReply(), record, names);
            return nullptr;
        }
        return g_variant_new_tuple(nullptr, 0);
    }

    static GVariant* TopicCall(OktScriptingHost* host, const SktScriptingNode& node, const char* method,
                               GVariant* parameters, GError** error)
    {
        // The cast holds because Resolve has checked the object's class against the path's letter,
        // and Introspect gives a node only the interface of that letter.
        auto* topic = static_cast<CktTopic*>(node.m_object);
        // Tested before the other names: a method with "Title" anywhere in its name goes to
        // TitleCall, so a new topic method must not contain the word unless it belongs there.
        if (std::strstr(method, "Title") != nullptr) {
            return TitleCall(topic, method, parameters, error);
        }
        CktScriptTopic wrapper(topic);
        CktScriptReply reply;
        CktDocument* document = node.m_document;
        gint32 index = 0;
        if (std::strcmp(method, "Parent") == 0) {
            return Single(host, document, wrapper.GetParentObject());
        }
        if (std::strcmp(method, "Subtopics") == 0) {
            return g_variant_new("(@ao)", PathList(host, document, Objects(wrapper.GetSubtopics())));
        }
        if (std::strcmp(method, "Callouts") == 0) {
            return g_variant_new("(@ao)", PathList(host, document, Objects(wrapper.GetCallouts())));
        }
        if (std::strcmp(method, "Relationships") == 0) {
            return g_variant_new("(@ao)", PathList(host, document, Objects(wrapper.GetRelationships())));
        }
        if (std::strcmp(method, "RelationshipWithUniqueId") == 0) {
            const char* id = nullptr;
            g_variant_get(parameters, "(&s)", &id);
            // The search runs over the whole document, not just the relationships of this topic.
            CktRelationship* relationship = CktScriptDocument(document).GetRelationshipWithUniqueId(id, &reply);
            if (relationship == nullptr) {
                *error = ErrorOf(reply.HasError() ? reply : CktScriptReply());
                return nullptr;
            }
            return Single(host, document, relationship);
        }
        if (std::strcmp(method, "SubtopicAtIndex") == 0 || std::strcmp(method, "CalloutAtIndex") == 0) {
            IndexArgument(parameters, &index);
            const std::vector<CktTopic*> subtopics = wrapper.GetSubtopics();
            // The first letter tells the two methods apart. For subtopics the sign is tested
            // before the cast, as -1 would turn into a huge unsigned index.
            CktTopic* found = method[0] == 'C' ? wrapper.GetCalloutAtIndex(index)
                              : index >= 0 && static_cast<size_t>(index) < subtopics.size() ? subtopics[static_cast<size_t>(index)]
                                                                                             : nullptr;
            if (found == nullptr) {
                *error = ErrorOf(EktScriptError::NoSuchIndex, std::to_string(index));
                return nullptr;
            }
            return Single(host, document, found);
        }
        if (std::strcmp(method, "Boundary") == 0) {
            return Single(host, document, wrapper.GetBoundary());
        }
        if (std::strcmp(method, "Task") == 0 || std::strcmp(method, "Hyperlink") == 0) {
            // The same topic under another letter: the path differs from the topic's own only in
            // 'k' or 'h' instead of 't'.
            return g_variant_new("(o)", PathOf(host, document, method[0] == 'T' ? 'k' : 'h', topic).c_str());
        }
        if (std::strcmp(method, "CreateSubtopic") == 0) {
            // The position is the second argument; Created itself reads only the first, the
            // properties.
            g_variant_get_child(parameters, 1, "i", &index);
            return Created(host, document, "Topic", parameters, error, [&](const CktScriptRecord& record, CktScriptReply* reply) {
                return wrapper.CreateSubtopic(record, index, reply);
            });
        }
        if (std::strcmp(method, "CreateCallout") == 0) {
            return Created(host, document, "Topic", parameters, error, [&](const CktScriptRecord& record, CktScriptReply* reply) {
                return wrapper.CreateCallout(record, reply);
            });
        }
        if (std::strcmp(method, "CreateBoundary") == 0) {
            return Created(host, document, "Boundary", parameters, error, [&](const CktScriptRecord& record, CktScriptReply* reply) {
                return static_cast<CktDataModelObject*>(wrapper.CreateBoundary(record, reply));
            });
        }
        if (std::strcmp(method, "Show") == 0) {
            wrapper.Show();
        } else if (std::strcmp(method, "Delete") == 0) {
            if (!wrapper.DeleteModelObject(&reply)) {
                *error = ErrorOf(reply);
                return nullptr;
            }
        }
        // Reached after Show and after a deletion that succeeded.
        return g_variant_new_tuple(nullptr, 0);
    }

    static GVariant* BoundaryCall(OktScriptingHost* host, const SktScriptingNode& node, const char* method,
                                  GVariant* parameters, GError** error)
    {
        // The wrapper works on the boundary that Resolve found for this very call, so it need not
        // outlive the function.
        CktScriptBoundary wrapper(static_cast<CktBoundary*>(node.m_object));
        CktScriptReply reply;
        if (std::strcmp(method, "Topic") == 0) {
            return Single(host, node.m_document, wrapper.GetTopic());
        }
        if (std::strcmp(method, "Callout") == 0) {
            return Single(host, node.m_document, wrapper.GetCallout());
        }
        if (std::strcmp(method, "Relationships") == 0) {
            return g_variant_new("(@ao)", PathList(host, node.m_document, Objects(wrapper.GetRelationships())));
        }
        if (std::strcmp(method, "CreateCallout") == 0) {
            return Created(host, node.m_document, "Topic", parameters, error,
                           [&](const CktScriptRecord& record, CktScriptReply* given) {
                               return static_cast<CktDataModelObject*>(wrapper.CreateCallout(record, given));
                           });
        }
        gint32 index = 0;
        if (std::strcmp(method, "RemoveCallout") == 0) {
            // The callout has no removing method of its own here; it is taken away by writing no
            // value to the property.
            wrapper.SetProperty("callout", std::monostate(), &reply);
        } else if (std::strcmp(method, "RemoveRelationshipAtIndex") == 0 && IndexArgument(parameters, &index)) {
            wrapper.RemoveRelationshipAtIndex(index);
        } else if (std::strcmp(method, "Delete") == 0) {
            if (!wrapper.DeleteModelObject(&reply)) {
                *error = ErrorOf(reply);
                return nullptr;
            }
        }
        return g_variant_new_tuple(nullptr, 0);
    }

    // Moves or copies a list of topics into a relationship's callouts from an index.
    static GVariant* CalloutsListCall(OktScriptingHost* host, CktDocument* document, CktScriptRelationship& wrapper,
                                      const char* method, GVariant* parameters, GError** error)
    {
        // The paths read in the loop point into this variant, so it may be released only after the
        // last of them was used, on the error's way out as well.
        GVariant* paths = g_variant_get_child_value(parameters, 0);
        std::vector<CktDataModelObject*> objects;
        GVariantIter iter;
        g_variant_iter_init(&iter, paths);
        const char* path = nullptr;
        while (g_variant_iter_next(&iter, "&o", &path)) {
            // The whole list is resolved before a topic is moved or copied, so a wrong path among
            // good ones leaves the map as it was.
            CktDataModelObject* object = ObjectOfPath(host, document, path);
            if (object == nullptr) {
                g_variant_unref(paths);
                *error = ErrorOf(EktScriptError::DeletedObject);
                return nullptr;
            }
            objects.push_back(object);
        }
        g_variant_unref(paths);
        gint32 index = 0;
        // Only two methods come here, and 'M' tells moving from cloning.
        if (method[0] == 'M') {
            gboolean replace = FALSE;
            // The null skips the paths, which have been read already; the index and the replace
            // flag follow them.
            g_variant_get(parameters, "(@aoib)", nullptr, &index, &replace);
            wrapper.MoveIntoCallouts(objects, index, replace != FALSE);
            return g_variant_new_tuple(nullptr, 0);
        }
        g_variant_get(parameters, "(@aoi@a{sv})", nullptr, &index, nullptr);
        GVariant* dictionary = g_variant_get_child_value(parameters, 2);
        CktScriptRecord record;
        std::vector<std::string> names;
        const bool valid = RecordOf(dictionary, &record, &names);
        g_variant_unref(dictionary);
        if (!valid) {
            *error = ErrorOf(EktScriptError::WrongValueType, "properties");
            return nullptr;
        }
        CktScriptReply reply;
        // Unlike in Created, the keys are not checked beforehand, so an unknown key shows only in
        // the reply.
        const std::vector<CktTopic*> copies = wrapper.CloneIntoCallouts(objects, index, record, &reply);
        if (reply.HasError()) {
            *error = ErrorOfRecord(reply, record, names);
            return nullptr;
        }
        return g_variant_new("(@ao)", PathList(host, document, Objects(copies)));
    }

    static GVariant* RelationshipCall(OktScriptingHost* host, const SktScriptingNode& node, const char* method,
                                      GVariant* parameters, GError** error)
    {
        CktScriptRelationship wrapper(static_cast<CktRelationship*>(node.m_object));
        CktScriptReply reply;
        CktDocument* document = node.m_document;
        if (std::strcmp(method, "StartingLocation") == 0 || std::strcmp(method, "EndingLocation") == 0) {
            // The relationship numbers its ends 1 for the start and 2 for the end.
            return Single(host, document, wrapper.GetConnectedObject(method[0] == 'S' ? 1 : 2));
        }
        if (std::strcmp(method, "SetStartingLocation") == 0 || std::strcmp(method, "SetEndingLocation") == 0) {
            const char* path = nullptr;
            g_variant_get(parameters, "(&o)", &path);
            CktDataModelObject* object = ObjectOfPath(host, document, path);
            if (object == nullptr) {
                *error = ErrorOf(EktScriptError::DeletedObject);
                return nullptr;
            }
            // The letter is looked for behind "Set", at position 3: 'S' in "SetStartingLocation",
            // 'E' in "SetEndingLocation".
            wrapper.SetConnectedObject(object, method[3] == 'S' ? 1 : 2);
        } else if (std::strcmp(method, "Callouts") == 0) {
            return g_variant_new("(@ao)", PathList(host, document, Objects(wrapper.GetCallouts())));
        } else if (std::strcmp(method, "CreateCallout") == 0) {
            return Created(host, document, "Topic", parameters, error, [&](const CktScriptRecord& record, CktScriptReply* given) {
                return static_cast<CktDataModelObject*>(wrapper.CreateCallout(record, given));
            });
        } else if (std::strcmp(method, "InsertInCallouts") == 0) {
            const char* path = nullptr;
            gint32 index = 0;
            g_variant_get(parameters, "(&oi)", &path, &index);
            auto* topic = dynamic_cast<CktTopic*>(ObjectOfPath(host, document, path));
            if (!wrapper.InsertInCallouts(topic, index, &reply)) {
                *error = ErrorOf(reply);
                return nullptr;
            }
        } else if (std::strcmp(method, "MoveIntoCallouts") == 0 || std::strcmp(method, "CloneIntoCallouts") == 0) {
            return CalloutsListCall(host, document, wrapper, method, parameters, error);
        } else if (std::strcmp(method, "RemoveCalloutAtIndex") == 0) {
            gint32 index = 0;
            // The index keeps its 0 if the arguments had another form.
            IndexArgument(parameters, &index);
            wrapper.RemoveCalloutAtIndex(index);
        } else if (std::strcmp(method, "Delete") == 0) {
            if (!wrapper.DeleteModelObject(&reply)) {
                *error = ErrorOf(reply);
                return nullptr;
            }
        }
        return g_variant_new_tuple(nullptr, 0);
    }

    // Each call waits its turn; the source works calls off a batch at a time, at a priority below
    // the window's layout and drawing, which thus come between batches. A batch lasts as long as
    // what the loop did since the last one (a frame of a large map takes long), within bounds:
    // calls get about half of the time and the window a frame at least every few tenths of a
    // second.
    static constexpr gint64 kShortestBatch = 8000;
    // Both bounds are microseconds, the unit of g_get_monotonic_time: 8 ms and 200 ms.
    static constexpr gint64 kLongestBatch = 200000;

    // GDBus leaves the invocation to this handler, and it stays valid until a reply is returned on
    // it, so it can wait in the queue without a further reference. The calls keep the order in
    // which they came.
    static void MethodCall(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                           GDBusMethodInvocation* invocation, gpointer data)
    {
        auto* host = static_cast<OktScriptingHost*>(data);
        host->m_calls.push_back(invocation);
        // One source serves the whole queue; a call that arrives while it is pending is picked up
        // by it.
        if (host->m_callSource == 0) {
            host->m_callSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &WorkOffCalls, host, nullptr);
        }
    }

    using LayoutHolds = std::vector<std::unique_ptr<CktMapViewController::LayoutHold>>;

    // Every map view of the open documents lays out and redraws once, when the holds go.
    static LayoutHolds HoldLayouts(OktScriptingHost* host)
    {
        // Views of other kinds are passed over. The holds must be destroyed for the layouts to
        // happen, so the caller keeps the list just as long as its batch.
        LayoutHolds holds;
        for (CktDocument* document : host->m_documents()) {
            for (uint32_t index = 0; index < document->GetViewsArraySize(); ++index) {
                if (auto* view = dynamic_cast<CktMapViewController*>(document->GetView(index))) {
                    holds.push_back(std::make_unique<CktMapViewController::LayoutHold>(view));
                }
            }
        }
        return holds;
    }

    // The maps are laid out and drawn after the batch, not after each call; that layout is the
    // window's time.
    static gboolean WorkOffCalls(gpointer data)
    {
        auto* host = static_cast<OktScriptingHost*>(data);
        const gint64 start = g_get_monotonic_time();
        // Zero for the first batch after a pause, which the clamp raises to the shortest. If 50 ms
        // went by since the last batch, this one may take 50 ms; after a whole second it still
        // ends at 200 ms.
        const gint64 between = host->m_lastBatchEnd != 0 ? start - host->m_lastBatchEnd : 0;
        const gint64 end = start + std::clamp(between, kShortestBatch, kLongestBatch);
        {
            const LayoutHolds holds = HoldLayouts(host);
            // The queue is not empty here: MethodCall adds a call before it starts the source, and
            // the source goes on only while calls are left. One call is answered even if it alone
            // takes longer than the batch.
            do {
                auto* invocation = static_cast<GDBusMethodInvocation*>(host->m_calls.front());
                // Taken off first, because answering uses the invocation up; left in the queue it
                // would be answered a second time.
                host->m_calls.pop_front();
                Answer(host, invocation);
            } while (!host->m_calls.empty() && g_get_monotonic_time() < end);
            // Noted before the holds go at the closing brace, so that the layouts they release
            // count into the next batch's interval.
            host->m_lastBatchEnd = g_get_monotonic_time();
        }
        if (!host->m_calls.empty()) {
            return G_SOURCE_CONTINUE;
        }
        // Forgets the time, so that the wait until the next burst of calls does not pass for work
        // of the window.
        host->m_lastBatchEnd = 0;
        host->m_callSource = 0;
        return G_SOURCE_REMOVE;
    }

    // Property reads and writes come as calls too, so that they keep their place among the
    // calls; each of a GetAll that cannot be read is left out.
    static void AnswerProperties(OktScriptingHost* host, GDBusMethodInvocation* invocation, const char* sender,
                                 const char* path, const char* method, GVariant* parameters)
    {
        GError* error = nullptr;
        if (std::strcmp(method, "Get") == 0) {
            const char* interface = nullptr;
            const char* property = nullptr;
            g_variant_get(parameters, "(&s&s)", &interface, &property);
            // Called directly, not through GDBus; the connection argument is unused there and can
            // be null.
            GVariant* value = GetProperty(nullptr, sender, path, interface, property, &error, host);
            if (value != nullptr) {
                // The value may come with a floating reference. Taking it makes it ours, the reply
                // adds its own, and ours is released afterwards.
                g_variant_take_ref(value);
                g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
                g_variant_unref(value);
                return;
            }
        } else if (std::strcmp(method, "Set") == 0) {
            const char* interface = nullptr;
            const char* property = nullptr;
            GVariant* value = nullptr;
            g_variant_get(parameters, "(&s&sv)", &interface, &property, &value);
            // The value was handed over with its own reference, which is released before the
            // result is looked at, so both ways out are covered.
            const gboolean set = SetProperty(nullptr, sender, path, interface, property, value, &error, host);
            g_variant_unref(value);
            if (set) {
                g_dbus_method_invocation_return_value(invocation, nullptr);
                return;
            }
        } else {
            const char* interface = nullptr;
            g_variant_get(parameters, "(&s)", &interface);
            const std::string name(interface);
            // An interface without the program's prefix finds no description, and the answer is an
            // empty dictionary.
            const GDBusInterfaceInfo* info = name.rfind(kInterfacePrefix, 0) == 0
                                                 ? Info(host, name.substr(std::strlen(kInterfacePrefix)).c_str())
                                                 : nullptr;
            GVariantBuilder values;
            g_variant_builder_init(&values, G_VARIANT_TYPE("a{sv}"));
            for (GDBusPropertyInfo** property = info != nullptr ? info->properties : nullptr;
                 property != nullptr && *property != nullptr; ++property) {
                if (((*property)->flags & G_DBUS_PROPERTY_INFO_FLAGS_READABLE) == 0) {
                    continue;
                }
                // An error of its own for each property, so that one failure neither ends the loop
                // nor reaches the caller.
                GError* skipped = nullptr;
                GVariant* value = GetProperty(nullptr, sender, path, interface, (*property)->name, &skipped, host);
                if (value != nullptr) {
                    g_variant_take_ref(value);
                    g_variant_builder_add(&values, "{sv}", (*property)->name, value);
                    g_variant_unref(value);
                } else if (skipped != nullptr) {
                    g_error_free(skipped);
                }
            }
            // The builder is passed by address, and making the variant uses it up.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(a{sv})", &values));
            return;
        }
        if (error == nullptr) {
            // A failure that gave no reason still has to be answered with an error, or the caller
            // would wait for its timeout.
            error = ErrorOf(CktScriptReply());
        }
        g_dbus_method_invocation_return_gerror(invocation, error);
        g_error_free(error);
    }

    // Answers one queued call exactly once, on whichever way out it takes. The handlers return
    // either a result or null with the error set, and the last step turns that into the reply.
    static void Answer(OktScriptingHost* host, GDBusMethodInvocation* invocation)
    {
        const char* interface = g_dbus_method_invocation_get_interface_name(invocation);
        const char* sender = g_dbus_method_invocation_get_sender(invocation);
        const char* path = g_dbus_method_invocation_get_object_path(invocation);
        const char* method = g_dbus_method_invocation_get_method_name(invocation);
        GVariant* parameters = g_dbus_method_invocation_get_parameters(invocation);
        // Asked before anything else, so that a stranger does not learn from the answer whether an
        // object exists.
        if (!IsPeerAllowed(host, sender)) {
            g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, kAccessDenied);
            return;
        }
        if (std::strcmp(interface, "org.freedesktop.DBus.Properties") == 0) {
            AnswerProperties(host, invocation, sender, path, method, parameters);
            return;
        }
        GError* error = nullptr;
        GVariant* result = nullptr;
        const char* name = NodeOfPath(path);
        SktScriptingNode node;
        // The interface starts with the prefix, as only such interfaces are registered and the
        // properties interface has been dealt with above.
        const std::string kind = std::string(interface).substr(std::strlen(kInterfacePrefix));
        // The limit, 16 << 20 or 16777216 bytes, is applied to the arguments as a whole before a
        // handler reads them.
        if (g_variant_get_size(parameters) > kMaxArgumentBytes) {
            error = ErrorOf(EktScriptError::ArgumentTooLong);
        } else if (kind == "Scripting") {
            GVariantBuilder builder;
            g_variant_builder_init(&builder, G_VARIANT_TYPE("ao"));
            // The root has one answer, the list of documents, whichever method of its interface
            // was called. It comes before Resolve because the root's path names no node.
            for (CktDocument* document : Documents(host)) {
                g_variant_builder_add(&builder, "o", PathOf(host, document, 'd', nullptr).c_str());
            }
            result = g_variant_new("(@ao)", g_variant_builder_end(&builder));
        } else if (name == nullptr || !Resolve(host, name, &node)) {
            error = ErrorOf(EktScriptError::DeletedObject);
        } else if (kind == "Document") {
            result = DocumentCall(host, node, method, parameters, &error);
        } else if (kind == "Topic") {
            result = TopicCall(host, node, method, parameters, &error);
        } else if (kind == "Boundary") {
            result = BoundaryCall(host, node, method, parameters, &error);
        } else if (kind == "Relationship") {
            result = RelationshipCall(host, node, method, parameters, &error);
        } else if (kind == "Hyperlink") {
            // A call on the hyperlink's interface deletes the link; the method's name is not
            // looked at, so a second method there would need a test.
            CktScriptHyperlink(static_cast<CktTopic*>(node.m_object)).Delete();
            result = g_variant_new_tuple(nullptr, 0);
        }
        if (error != nullptr) {
            g_dbus_method_invocation_return_gerror(invocation, error);
            g_error_free(error);
        } else {
            // A kind without a branch above, such as Task, leaves both result and error null;
            // GDBus sends a null result as an empty tuple.
            g_dbus_method_invocation_return_value(invocation, result);
        }
    }

    static GVariant* DocumentProperty(OktScriptingHost* host, const SktScriptingNode& node, const char* property)
    {
        CktScriptDocument document(node.m_document);
        if (std::strcmp(property, "DocumentType") == 0) {
            const uint32_t type = document.GetDocumentType();
            // Type 0 means that there is none and is sent as empty text, not as a code.
            return g_variant_new_string(type != 0 ? CktScripting::CodeText(type).c_str() : "");
        }
        if (std::strcmp(property, "ZoomLevel") == 0) {
            return g_variant_new_int32(document.GetZoomLevel());
        }
        if (std::strcmp(property, "ShowsTaskInformation") == 0) {
            return g_variant_new_boolean(document.ShowsTaskInformation());
        }
        if (std::strcmp(property, "StoresPreviewImage") == 0) {
            return g_variant_new_boolean(document.StoresPreviewImage());
        }
        // The name its window shows and the path of its file, as its host document gives them.
        CktHostDocument* hostDocument = node.m_document->GetHostDocument();
        if (std::strcmp(property, "Name") == 0) {
            // The UTF-8 copy is a temporary that lasts to the end of the statement, long enough
            // for GLib to copy the text.
            return g_variant_new_string(hostDocument != nullptr ? hostDocument->GetDisplayName().GetUTF8().c_str() : "");
        }
        if (std::strcmp(property, "File") == 0) {
            return g_variant_new_string(hostDocument != nullptr ? hostDocument->GetFilePath().GetUTF8().c_str() : "");
        }
        CktScriptValue text;
        // Answers true only for the names of the description texts, so it sorts these from the
        // rest.
        if (document.GetDescriptionText(property, &text)) {
            return VariantOf(text, "s");
        }
        // Whatever name is left is answered with the central topic's path, so a new document
        // property needs its branch above this line.
        CktTopic* central = document.GetCentralTopic();
        return g_variant_new_object_path(central != nullptr ? PathOf(host, node.m_document, 't', central).c_str() : "/");
    }

    static GVariant* GetProperty(GDBusConnection*, const char* sender, const char* path, const char* interface,
                                 const char* property, GError** error, gpointer data)
    {
        auto* host = static_cast<OktScriptingHost*>(data);
        SktScriptingNode node;
        const char* name = NodeOfPath(path);
        // Answer has asked this before; here the reply comes from the answers kept in m_peers.
        if (!IsPeerAllowed(host, sender)) {
            *error = g_error_new_literal(G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, kAccessDenied);
            return nullptr;
        }
        if (name == nullptr || !Resolve(host, name, &node)) {
            *error = ErrorOf(EktScriptError::DeletedObject);
            return nullptr;
        }
        if (node.m_kind == 'd') {
            return DocumentProperty(host, node, property);
        }
        std::unique_ptr<CktScriptObject> wrapper = WrapperOf(node);
        // The special cases come before the general lookup because they do not go through the
        // wrapper's GetProperty.
        if (std::strcmp(property, "UniqueID") == 0) {
            return g_variant_new_string(wrapper->GetUniqueId().c_str());
        }
        // The name alone decides the cast that follows, so only the Topic interface may declare
        // this property. The same holds for ControlPoints and the Relationship interface.
        if (std::strcmp(property, "Attachments") == 0) {
            GVariantBuilder builder;
            g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
            for (const std::string& attachment : static_cast<CktScriptTopic*>(wrapper.get())->GetAttachmentNames()) {
                g_variant_builder_add(&builder, "s", attachment.c_str());
            }
            return g_variant_builder_end(&builder);
        }
        if (std::strcmp(property, "ControlPoints") == 0) {
            const auto points = static_cast<CktScriptRelationship*>(wrapper.get())->GetControlPoints();
            // The four coordinates are copied into doubles, as the fixed array takes its elements
            // from memory just as they lie there.
            const double values[4] = {points[0], points[1], points[2], points[3]};
            return g_variant_new_fixed_array(G_VARIANT_TYPE_DOUBLE, values, 4, sizeof(double));
        }
        const std::string kind = std::string(interface).substr(std::strlen(kInterfacePrefix));
        // The declared signature settles the type in which VariantOf sends the value, so a change
        // in the interface's XML takes effect here.
        GDBusPropertyInfo* info = g_dbus_interface_info_lookup_property(Info(host, kind.c_str()), property);
        CktScriptValue value;
        CktScriptReply reply;
        if (info == nullptr || !wrapper->GetProperty(KeyOf(property), &value, &reply)) {
            *error = ErrorOf(reply.HasError() ? reply : CktScriptReply());
            return nullptr;
        }
        return VariantOf(value, info->signature);
    }

    static gboolean SetProperty(GDBusConnection*, const char* sender, const char* path, const char*,
                                const char* property, GVariant* given, GError** error, gpointer data)
    {
        auto* host = static_cast<OktScriptingHost*>(data);
        SktScriptingNode node;
        const char* name = NodeOfPath(path);
        if (!IsPeerAllowed(host, sender)) {
            *error = g_error_new_literal(G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, kAccessDenied);
            return FALSE;
        }
        if (g_variant_get_size(given) > kMaxArgumentBytes) {
            *error = ErrorOf(EktScriptError::ArgumentTooLong);
            return FALSE;
        }
        // A document cannot be written to this way: its properties can only be read, and WrapperOf
        // would give null for it.
        if (name == nullptr || !Resolve(host, name, &node) || node.m_kind == 'd') {
            *error = ErrorOf(EktScriptError::DeletedObject);
            return FALSE;
        }
        std::unique_ptr<CktScriptObject> wrapper = WrapperOf(node);
        if (std::strcmp(property, "ControlPoints") == 0) {
            gsize count = 0;
            // The pointer leads into the given variant and is valid as long as that is; count is
            // the number of doubles, not of bytes.
            const auto* values = static_cast<const double*>(g_variant_get_fixed_array(given, &count, sizeof(double)));
            // Exactly two points of two coordinates are taken. With any other count the loop is
            // skipped and the values stay unread.
            bool finite = count == 4;
            for (gsize index = 0; finite && index < count; ++index) {
                finite = std::isfinite(values[index]);
            }
            if (!finite) {
                *error = ErrorOf(EktScriptError::WrongValueType, "controlPoints");
                return FALSE;
            }
            static_cast<CktScriptRelationship*>(wrapper.get())
                ->SetControlPoints({static_cast<float>(values[0]), static_cast<float>(values[1]),
                                    static_cast<float>(values[2]), static_cast<float>(values[3])});
            return TRUE;
        }
        const std::string key = KeyOf(property);
        CktScriptValue value;
        CktScriptReply reply;
        // The key goes along because it decides whether a double is a date.
        if (!ValueOf(given, key, &value)) {
            *error = ErrorOf(EktScriptError::WrongValueType, key);
            return FALSE;
        }
        if (!wrapper->SetProperty(key, value, &reply)) {
            *error = ErrorOf(reply);
            return FALSE;
        }
        return TRUE;
    }

    static GDBusInterfaceVTable& VTable()
    {
        // With the two property handlers null, GDBus passes Get, Set and GetAll to the method
        // handler, and this is how they come into the same queue as the calls.
        static GDBusInterfaceVTable table = {&MethodCall, nullptr, nullptr, {nullptr}};
        return table;
    }

    // Lists only the documents. Their topics and other objects are left out, as a map can hold
    // very many, and are reached because the subtree is registered to dispatch to nodes not
    // listed.
    static char** Enumerate(GDBusConnection*, const char*, const char*, gpointer data)
    {
        auto* host = static_cast<OktScriptingHost*>(data);
        std::vector<CktDocument*> documents = Documents(host);
        GPtrArray* names = g_ptr_array_new();
        for (CktDocument* document : documents) {
            g_ptr_array_add(names, g_strdup_printf("d%u", host->m_serials[document]));
        }
        // GDBus expects a null-terminated array and frees it with its strings; g_ptr_array_free
        // with FALSE hands the bare array over.
        g_ptr_array_add(names, nullptr);
        return reinterpret_cast<char**>(g_ptr_array_free(names, FALSE));
    }

    static GDBusInterfaceInfo** Introspect(GDBusConnection*, const char*, const char*, const char* node, gpointer data)
    {
        auto* host = static_cast<OktScriptingHost*>(data);
        // By the form of the name only: a call to an object deleted since reaches the handler,
        // which answers that it no longer exists.
        const char* name = InterfaceOfKind(0);
        if (node != nullptr) {
            if (node[0] != 'd') {
                // Null says that there is no such node, and GDBus answers the caller itself.
                return nullptr;
            }
            const char* split = std::strchr(node, '_');
            // The letter right after the underscore picks the interface: "d3_t..." gives Topic and
            // "d3" alone Document.
            name = InterfaceOfKind(split == nullptr ? 'd' : split[1]);
        }
        GPtrArray* infos = g_ptr_array_new();
        // GDBus releases the descriptions it is given, so each needs a reference besides the one
        // m_nodes holds.
        g_ptr_array_add(infos, g_dbus_interface_info_ref(Info(host, name)));
        g_ptr_array_add(infos, nullptr);
        return reinterpret_cast<GDBusInterfaceInfo**>(g_ptr_array_free(infos, FALSE));
    }

    // Passes the host on as the user data with which MethodCall will be run; without it the
    // handler would get no host.
    static const GDBusInterfaceVTable* Dispatch(GDBusConnection*, const char*, const char*, const char*, const char*,
                                                gpointer* userData, gpointer data)
    {
        *userData = data;
        return &VTable();
    }
};

OktScriptingHost::OktScriptingHost(GDBusConnection* connection, DocumentList documents, const std::string& interfaceFolder)
    : m_connection(connection), m_documents(std::move(documents))
{
    // All seven descriptions have to load. If one is missing or does not parse, the constructor
    // returns without registering, and the host stays silent on the bus; what was loaded by then
    // is released by the destructor.
    for (const char* name : {"Scripting", "Document", "Topic", "Boundary", "Relationship", "Task", "Hyperlink"}) {
        const std::string path = interfaceFolder + "/" + kInterfacePrefix + name + ".xml";
        gchar* text = nullptr;
        GDBusNodeInfo* info = nullptr;
        if (g_file_get_contents(path.c_str(), &text, nullptr, nullptr)) {
            info = g_dbus_node_info_new_for_xml(text, nullptr);
            g_free(text);
        }
        if (info == nullptr || info->interfaces == nullptr || info->interfaces[0] == nullptr) {
            if (info != nullptr) {
                g_dbus_node_info_unref(info);
            }
            return;
        }
        // The name without the prefix is the key under which Info finds the description again.
        m_nodes[name] = info;
    }
    static GDBusSubtreeVTable subtree = {&Detail::Enumerate, &Detail::Introspect, &Detail::Dispatch, {nullptr}};
    // The connection is held for as long as the subtree is registered; the destructor gives the
    // reference back together with the registration.
    g_object_ref(m_connection);
    m_registration = g_dbus_connection_register_subtree(m_connection, kRootPath, &subtree,
                                                        G_DBUS_SUBTREE_FLAGS_DISPATCH_TO_UNENUMERATED_NODES, this,
                                                        nullptr, nullptr);
}

void OktScriptingHost::OnDocumentEvent(CktEvent* event, void* context)
{
    auto* host = static_cast<OktScriptingHost*>(context);
    auto* property = dynamic_cast<CktDataModelProperty*>(event->GetObject());
    CktDataModelObject* object = property != nullptr ? property->GetContainingObject() : nullptr;
    auto* document = object != nullptr ? dynamic_cast<CktDocument*>(object->GetHost()) : nullptr;
    // Changes in a document without a number are dropped: no path to it has been handed out yet,
    // so no script can be waiting for them.
    if (document == nullptr || host->m_serials.count(document) == 0 || !object->HasObjectId()) {
        return;
    }
    // The path is made now: the object may be gone when the signals go out.
    const std::string prefix = std::string(kRootPath) + "/d" + std::to_string(host->m_serials[document]) + "_";
    const std::string id = Detail::IdHex(object->GetObjectId());
    if (dynamic_cast<CktTopic*>(object) != nullptr) {
        // One topic stands behind three nodes, and the event does not say which of them shows the
        // changed property, so all three are announced.
        for (const auto& [kind, name] : {std::pair<char, const char*>{'t', "Topic"}, {'k', "Task"}, {'h', "Hyperlink"}}) {
            host->m_changed.emplace(prefix + kind + id, name);
        }
    } else if (dynamic_cast<CktBoundary*>(object) != nullptr) {
        host->m_changed.emplace(prefix + 'b' + id, "Boundary");
    } else if (dynamic_cast<CktRelationship*>(object) != nullptr) {
        host->m_changed.emplace(prefix + 'r' + id, "Relationship");
    } else {
        // Objects of other classes have no node in the tree, so there is nobody to tell.
        return;
    }
    // A burst of edits shares one idle run, and an object changed many times in it is announced
    // once for each interface.
    if (host->m_signalSource == 0) {
        host->m_signalSource = g_idle_add(&Detail::EmitChanges, host);
    }
}

OktScriptingHost::~OktScriptingHost()
{
    // Both sources hold a bare pointer to this host, so they have to go before it does.
    if (m_signalSource != 0) {
        g_source_remove(m_signalSource);
    }
    if (m_callSource != 0) {
        g_source_remove(m_callSource);
    }
    // Calls not yet worked off find their objects gone.
    for (void* call : m_calls) {
        GError* error = Detail::ErrorOf(EktScriptError::DeletedObject);
        g_dbus_method_invocation_return_gerror(static_cast<GDBusMethodInvocation*>(call), error);
        g_error_free(error);
    }
    m_calls.clear();
    // Only documents still open are asked, since m_watched may hold pointers to closed ones that
    // must not be followed.
    for (CktDocument* document : m_documents()) {
        if (m_watched.count(document) != 0) {
            document->GetEventPublisher()->Unsubscribe(this, &OktScriptingHost::OnDocumentEvent);
        }
    }
    // Zero when the constructor gave up early; then no reference to the connection was taken
    // either.
    if (m_registration != 0) {
        g_dbus_connection_unregister_subtree(m_connection, m_registration);
        g_object_unref(m_connection);
    }
    // Released after the subtree is unregistered, as Introspect hands these descriptions out while
    // it is in place.
    for (auto& [name, info] : m_nodes) {
        g_dbus_node_info_unref(static_cast<GDBusNodeInfo*>(info));
    }
}
