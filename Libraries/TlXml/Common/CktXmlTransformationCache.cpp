/*
 * Maps names to template pointers that the cache never deletes, so whoever adds a template must
 * keep it alive until its entry is replaced or Shutdown empties the map.
 */
#include "CktXmlTransformationCache.h"

#include "CktXmlStrings.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlTransformationCache, CObject)

CktXmlTransformationCache::CktXmlTransformationCache() : m_templates(17, 0.75f, 0.25f, 2.25f, 10) {}

CktXmlTransformationCache::~CktXmlTransformationCache() = default;

void CktXmlTransformationCache::Shutdown()
{
    m_templates.RemoveAll();
}

bool CktXmlTransformationCache::HasTransformationTemplate(const CString& name)
{
    // A name added with a null template counts as present here, while GetTransformationTemplate
    // answers null for it just as for a missing name.
    return m_templates.Lookup(name) != nullptr;
}

CktXmlTransformationTemplate* CktXmlTransformationCache::GetTransformationTemplate(const CString& name)
{
    const auto* pair = m_templates.Lookup(name);
    return pair != nullptr ? pair->m_value : nullptr;
}

void CktXmlTransformationCache::AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate)
{
    m_templates.SetAt(CktXmlStrings::Copy(name), transformationTemplate);
}
