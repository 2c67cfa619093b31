// The transformation templates of a domain by name. No transformation engine exists on this
// platform: nothing adds templates, so lookups find none.
#pragma once

class CString;
class CktXmlTransformationTemplate;

class CktXmlTransformationCacheInternal {
public:
    virtual ~CktXmlTransformationCacheInternal() = default;
    virtual bool HasTransformationTemplate(const CString& name) = 0;
    virtual CktXmlTransformationTemplate* GetTransformationTemplate(const CString& name) = 0;
    virtual void AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate) = 0;
};
