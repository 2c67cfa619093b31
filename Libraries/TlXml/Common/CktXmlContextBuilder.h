// Loads and matches the schemas of a domain's contexts; implemented by the data model.
#pragma once

#include "CAtlList.h"

class CktXmlContext;
class CktXmlSchemaMatchResult;

class CktXmlContextBuilder {
public:
    virtual ~CktXmlContextBuilder() = default;
    // Loads the schemas every context of the domain shares into the base sandbox.
    virtual void BuildContextBase(CktXmlContext* context) = 0;
    // Loads the schemas of a document into the context's new sandbox.
    virtual void BuildContext(CktXmlContext* context) = 0;
    // Lists what the document needs; the domain deletes the entries.
    virtual void MatchContext(CktXmlContext* context, CAtlList<CktXmlSchemaMatchResult*>& results) = 0;
};
