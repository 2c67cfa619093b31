// The factory of the XML layer's service objects, one per process, chosen when the XML
// service starts. Every object it makes belongs to the caller.
#pragma once

class CktXmlSchemaCache;

class CktXmlServiceFactory {
public:
    virtual ~CktXmlServiceFactory();

    // A new schema cache, not yet started.
    virtual CktXmlSchemaCache* CreateSchemaCache() = 0;

    // Makes the factory of the parser back end and initialises the lifetimes; nothing when
    // the factory exists.
    static void Startup();
    // The factory, starting the service first when there is none.
    static CktXmlServiceFactory* Instance();
    // Uninitialises the lifetimes, frees the name tables and deletes the factory.
    static void Shutdown();

protected:
    CktXmlServiceFactory();

    static CktXmlServiceFactory* m_pInstance;
};
