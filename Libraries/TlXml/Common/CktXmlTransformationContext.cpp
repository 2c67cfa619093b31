/*
 * Holds the name and flag given at construction and answers each parameter and object call with a
 * constant false, whatever name is passed, so a removal changes no state and its false does not
 * signal an error.
 */
#include "CktXmlTransformationContext.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlTransformationContext, CObject)

CktXmlTransformationContext::CktXmlTransformationContext(const CString& name, bool flag) : m_name(name), m_flag(flag) {}

CktXmlTransformationContext::~CktXmlTransformationContext() = default;

bool CktXmlTransformationContext::HasParameter(const CString&)
{
    return false;
}

bool CktXmlTransformationContext::HasObject(const CString&)
{
    return false;
}

bool CktXmlTransformationContext::RemoveParameter(const CString&)
{
    return false;
}

bool CktXmlTransformationContext::RemoveObject(const CString&)
{
    return false;
}

bool CktXmlTransformationContext::RemoveAll()
{
    return false;
}
