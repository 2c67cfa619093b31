/*
 * A host that does nothing beyond keeping the context it is given. InitializeContext stores the
 * pointer and GetContext hands it back; no other function here uses it. The remaining queries
 * answer null, false, zero or an empty string, and the remaining operations have empty bodies, so
 * arguments passed to them are left untouched. A data model on this host gets no map, default
 * style, views, image objects or change recording from it.
 */
#include "CktDefaultDataModelHost.h"

#include "CString.h"

IMPLEMENT_RUNTIME_CLASS(CktDefaultDataModelHost, CktDataModelHost)

CktDefaultDataModelHost::CktDefaultDataModelHost() = default;
CktDefaultDataModelHost::~CktDefaultDataModelHost() = default;

void CktDefaultDataModelHost::InitializeContext(CktXmlContext* context)
{
    // A second call simply replaces the pointer kept from the first.
    m_pContext = context;
}

CktXmlContext* CktDefaultDataModelHost::GetContext() { return m_pContext; }
CktMap* CktDefaultDataModelHost::GetMap() { return nullptr; }
CktStyleGroupProperty* CktDefaultDataModelHost::GetDefaultStyleGroupProperty() { return nullptr; }
bool CktDefaultDataModelHost::IsReadingReducedDataModel() { return false; }
bool CktDefaultDataModelHost::IsDocumentDataModelObject(CktDataModelObject*) { return false; }
bool CktDefaultDataModelHost::IsValidView(uint32_t) { return false; }
// Zero views agrees with IsValidView, which refuses every index, 0 included.
uint32_t CktDefaultDataModelHost::GetViewsArraySize() { return 0; }
void CktDefaultDataModelHost::SetViewGroupPropertyForView(uint32_t, CktMapViewGroupProperty*) {}
CktSelectionProperty* CktDefaultDataModelHost::GetActiveViewSelectionProperty() { return nullptr; }
// The delta is neither stored nor deleted here, and GetLastEmittedRollbackDelta stays null even
// straight after an emit.
void CktDefaultDataModelHost::EmitRollbackDeltaToHead(CktDelta*) {}
void CktDefaultDataModelHost::EmitRollbackDeltaToTail(CktDelta*) {}
CktDelta* CktDefaultDataModelHost::GetLastEmittedRollbackDelta() { return nullptr; }
void CktDefaultDataModelHost::EmitRollforwardDeltaToHead(CktDelta*) {}
void CktDefaultDataModelHost::EmitRollforwardDeltaToTail(CktDelta*) {}
CktDelta* CktDefaultDataModelHost::GetLastEmittedRollforwardDelta() { return nullptr; }
// False here and for rollback matches the empty emit functions: a caller that asks first need not
// build a delta.
bool CktDefaultDataModelHost::IsEmittingRollforwardDeltasEnabled() { return false; }
bool CktDefaultDataModelHost::IsEmittingRollbackDeltasEnabled() { return false; }
bool CktDefaultDataModelHost::IsCustomPropertyEmittingChangeRollbackDeltas(const CString&) { return false; }
bool CktDefaultDataModelHost::IsCustomPropertyModifyingDocument(const CString&) { return false; }
CObject* CktDefaultDataModelHost::CreateImageObject() { return nullptr; }
CObject* CktDefaultDataModelHost::CreateImageObject(const unsigned char*, uint32_t) { return nullptr; }
CObject* CktDefaultDataModelHost::CloneImageObject(CObject*) { return nullptr; }
CObject* CktDefaultDataModelHost::GetUnknownImageObject() { return nullptr; }
uint32_t CktDefaultDataModelHost::GetImageObjectFileLength(CObject*) { return 0; }
void CktDefaultDataModelHost::LoadImageObjectFromFile(CObject*, CFile*) {}
void CktDefaultDataModelHost::SaveImageObjectToFile(EktImageType, CObject*, CFile*, bool) {}

// Neither float is assigned, so a caller that reads them afterwards must have initialized them
// before the call.
void CktDefaultDataModelHost::GetImageObjectSize(CObject*, float&, float&) {}

// The type reference is not assigned either; the null result alone tells that there is no
// alternate.
CObject* CktDefaultDataModelHost::GetAlternateImage(CktImage*, EktImageType&) { return nullptr; }
CObject* CktDefaultDataModelHost::GetAlternateImage(CObject*, EktImageType&) { return nullptr; }
CObject* CktDefaultDataModelHost::GetLibraryImageObjectForChecksum(const CktCrc32&) { return nullptr; }
CString CktDefaultDataModelHost::GetImageObjectName(CObject*) { return CString(); }
bool CktDefaultDataModelHost::IsSavingAlternateImages() { return false; }
// Adds no drivers and does not clear the array, so entries already in it remain.
void CktDefaultDataModelHost::InitializeDrivers(CktDataModelObject*, CAtlArray<CktDataModelObjectDriver*>&) {}
bool CktDefaultDataModelHost::IsNativeSchemasWritingEnabled() { return false; }
bool CktDefaultDataModelHost::IsForeignSchemasWritingEnabled() { return false; }
bool CktDefaultDataModelHost::IsNativeSchemasReadingEnabled() { return false; }
bool CktDefaultDataModelHost::IsForeignSchemasReadingEnabled() { return false; }
CObject* CktDefaultDataModelHost::GetStockIconImageObjectForIconType(EktIconType) { return nullptr; }
CObject* CktDefaultDataModelHost::GetUnknownCustomIconImageObject() { return nullptr; }
bool CktDefaultDataModelHost::IsClosing() { return false; }
