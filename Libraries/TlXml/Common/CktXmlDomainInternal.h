// The domain operations the layer uses.
#pragma once

class CString;
class CktXmlSandbox;
class CktXmlTransformationTemplate;

// Callers work through a pointer to this pure interface, and the virtual destructor lets an
// implementation be deleted through that pointer.
class CktXmlDomainInternal {
public:
    virtual ~CktXmlDomainInternal() = default;
    virtual bool HasTransformationTemplate(const CString& name) = 0;
    virtual CktXmlTransformationTemplate* GetTransformationTemplate(const CString& name) = 0;
    virtual void AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate) = 0;
    // The flag comes back by reference beside the returned pointer, so a caller must supply a
    // variable for it.
    virtual CktXmlSandbox* GetBaseSandbox(bool& created) = 0;
    virtual CktXmlSandbox* AddSandbox() = 0;
    virtual void DiscardSandbox(CktXmlSandbox* sandbox) = 0;
};
