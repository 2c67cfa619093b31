// The events of the simple reader, and what the simple writer takes.
#pragma once

class CktXmlName;
class CktXmlSimpleAttributeMap;

class CktXmlSimpleContentHandler {
public:
    virtual ~CktXmlSimpleContentHandler() = default;

    virtual void StartDocument() = 0;
    virtual void EndDocument() = 0;
    // The map belongs to the caller and lives for the call.
    virtual void StartElement(const CktXmlName& name, CktXmlSimpleAttributeMap* attributes) = 0;
    virtual void EndElement(const CktXmlName& name) = 0;
    // Zero-terminated; valid for the call.
    virtual void Characters(const char16_t* text) = 0;
};
