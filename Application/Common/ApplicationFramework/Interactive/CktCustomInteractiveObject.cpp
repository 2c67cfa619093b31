/*
 * Ties the owned object's life to the file path, so that changing the path discards the object.
 */
#include "CktCustomInteractiveObject.h"

IMPLEMENT_RUNTIME_CLASS(CktCustomInteractiveObject, CObject)

CktCustomInteractiveObject::CktCustomInteractiveObject(const CString& name, const CString& path, uint32_t kind)
    : m_name(name), m_kind(kind)
{
    // Qualified because virtual dispatch cannot reach a derived override while the base is being
    // constructed.
    CktCustomInteractiveObject::SetFilePath(path);
}

CktCustomInteractiveObject::~CktCustomInteractiveObject()
{
    delete m_pOwnedObject;
}

void CktCustomInteractiveObject::ReplaceFilePath(const CString& path)
{
    delete m_pOwnedObject;
    // Must be cleared before the virtual call: SetFilePath deletes the owned object too and would
    // otherwise free it twice.
    m_pOwnedObject = nullptr;
    SetFilePath(path);
}

void CktCustomInteractiveObject::SetOwnedObject(CObject* object)
{
    delete m_pOwnedObject;
    m_pOwnedObject = object;
}

void CktCustomInteractiveObject::SetFilePath(const CString& path)
{
    delete m_pOwnedObject;
    m_pOwnedObject = nullptr;
    m_filePath = path;
}
