/*
 * Defines the construction and destruction of a plain holder of four values, which are set in the
 * constructor and have getters but no setters.
 */
#include "CktApplicationTransformationTemplate.h"

IMPLEMENT_RUNTIME_CLASS(CktApplicationTransformationTemplate, CObject)

CktApplicationTransformationTemplate::CktApplicationTransformationTemplate(const CString& name, const CString& url,
                                                                           uint32_t flags, uint32_t priority)
    : m_name(name), m_url(url), m_flags(flags), m_priority(priority)
{
}

CktApplicationTransformationTemplate::~CktApplicationTransformationTemplate() = default;
