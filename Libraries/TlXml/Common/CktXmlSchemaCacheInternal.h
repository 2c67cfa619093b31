// What the schema parse of a cache reports back to it: the elements of a schema text, from
// which the cache takes the schema's version and imports.
#pragma once

#include "CktXmlSchemaMatchResult.h"

class CString;
class CktXmlName;
class CktXmlSaxAttributes;

class CktXmlSchemaCacheInternal {
public:
    virtual ~CktXmlSchemaCacheInternal() = default;

    virtual void OnStartElement(const CktXmlName& name, CktXmlSaxAttributes* attributes, bool& proceed) = 0;
    virtual void OnEndElement(const CktXmlName& name, bool& proceed) = 0;
    virtual void ParseSchemaVersionString(const CString& text, unsigned long long& version, EktSchemaVersionSuffix& suffix) = 0;
    virtual void SetParsedSchemaVersion(unsigned long long version) = 0;
    virtual void SetParsedSchemaVersionSuffix(EktSchemaVersionSuffix suffix) = 0;
};
