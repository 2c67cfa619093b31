// Hears for a selection proxy the application's options changes and its document's selection,
// property, storage and rubber-band events, and passes them on.
#pragma once

class CktDocument;
class CktEvent;
class OktSelectionProxy;

class CktSelProxyNotificationsWatcher {
public:
    // Without a document only the application is heard.
    CktSelProxyNotificationsWatcher(OktSelectionProxy* proxy, CktDocument* document);
    ~CktSelProxyNotificationsWatcher();
    CktSelProxyNotificationsWatcher(const CktSelProxyNotificationsWatcher&) = delete;
    CktSelProxyNotificationsWatcher& operator=(const CktSelProxyNotificationsWatcher&) = delete;

private:
    static void OnApplicationEvent(CktEvent* event, void* context);
    static void OnDocumentEvent(CktEvent* event, void* context);

    OktSelectionProxy* m_proxy;
    CktDocument* m_document;
};
