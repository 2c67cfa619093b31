// Loads and matches the schemas of a domain's contexts; implemented by the data model.
#pragma once

#include "CAtlList.h"
#include "CString.h"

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
    // The resource of the base schemas compiled ahead, which the base sandbox may load instead
    // of compiling them; empty for none.
    virtual CString GetCompiledSchemaSetName() { return CString(); }
};
