// The parameters and objects of one transformation; none are kept on this platform.
#pragma once

class CString;

class CktXmlTransformationContextInternal {
public:
    virtual ~CktXmlTransformationContextInternal() = default;
    virtual bool HasParameter(const CString& name) = 0;
    virtual bool HasObject(const CString& name) = 0;
    virtual bool RemoveParameter(const CString& name) = 0;
    virtual bool RemoveObject(const CString& name) = 0;
    virtual bool RemoveAll() = 0;
};
