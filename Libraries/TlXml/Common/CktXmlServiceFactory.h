// The factory of the XML layer's service objects, one per process, chosen when the XML
// service starts. Every object it makes belongs to the caller.
#pragma once

class CktXmlContext;
class CObject;
class CktXmlPreReader;
class CktXmlReader;
class CktXmlSchemaCache;
class CktXmlSimpleContentHandler;
class CktXmlSimpleReader;
class CktXmlSimpleWriter;
class CktXmlVerifier;
class CktXmlWriter;

class CktXmlServiceFactory {
public:
    virtual ~CktXmlServiceFactory();

    // A new schema cache, not yet started.
    virtual CktXmlSchemaCache* CreateSchemaCache() = 0;
    // The services below are null from a factory that does not make them. The object is
    // handed to the reader or writer as the caller's context object.
    virtual CktXmlReader* CreateReader(CktXmlContext* context, CObject* object);
    virtual CktXmlWriter* CreateWriter(CktXmlContext* context, CObject* object);
    virtual CktXmlPreReader* CreatePreReader(CktXmlContext* context);
    virtual CktXmlSimpleReader* CreateSimpleReader(CktXmlSimpleContentHandler* handler);
    // Null gives the empty namespace URI.
    virtual CktXmlSimpleWriter* CreateSimpleWriter(const char16_t* namespaceUri);
    virtual CktXmlVerifier* CreateVerifier(CktXmlContext* context);
    // Whether a document's reader takes the text as a value of the schema type anyURI; true
    // from a factory that does not check.
    virtual bool IsValidAnyUri(const char16_t* text);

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
