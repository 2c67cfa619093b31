// A domain's transformation templates by name (opaque handles, not owned).
#pragma once

#include "CAtlMap.h"
#include "CObject.h"
#include "CString.h"
#include "CktXmlTransformationCacheInternal.h"

class CktXmlTransformationCache : public CktXmlTransformationCacheInternal, public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlTransformationCache)
public:
    CktXmlTransformationCache();
    ~CktXmlTransformationCache() override;

    // Needs no work because the constructor already sets up the map: templates can be added
    // without calling Startup first, and again after Shutdown.
    void Startup() {}
    // Removes every template.
    void Shutdown();

    bool HasTransformationTemplate(const CString& name) override;
    CktXmlTransformationTemplate* GetTransformationTemplate(const CString& name) override;
    void AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate) override;

private:
    // Raw pointers: removing an entry or destroying the cache leaves the template itself
    // untouched.
    CAtlMap<CString, CktXmlTransformationTemplate*> m_templates;
};
