// The context of one transformation: a name and a flag. Without a transformation engine its
// parameter and object operations do nothing and report false.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktXmlTransformationContextInternal.h"

class CktXmlTransformationContext : public CObject, public CktXmlTransformationContextInternal {
    DECLARE_RUNTIME_CLASS(CktXmlTransformationContext)
public:
    CktXmlTransformationContext(const CString& name, bool flag);
    ~CktXmlTransformationContext() override;

    const CString& GetName() const { return m_name; }
    bool GetFlag() const { return m_flag; }

    bool HasParameter(const CString& name) override;
    bool HasObject(const CString& name) override;
    bool RemoveParameter(const CString& name) override;
    bool RemoveObject(const CString& name) override;
    bool RemoveAll() override;

private:
    CString m_name;
    bool m_flag;
};
