// A host that answers no, zero or nothing to every question, with a context given once.
#pragma once

#include "CktDataModelHost.h"

// Gives a complete host implementation in which every host question is overridden, so a derived
// host replaces only the answers it can really give. The one piece of state it declares is the
// context pointer, which InitializeContext supplies and GetContext hands out. Call
// InitializeContext before anything that has to reach the document through the host. The other
// overrides stand for a host with no map, no views, no images and no delta recording.
class CktDefaultDataModelHost : public CktDataModelHost {
    DECLARE_RUNTIME_CLASS(CktDefaultDataModelHost)
public:
    CktDefaultDataModelHost();
    ~CktDefaultDataModelHost() override;

    // The context that GetContext answers from now on.
    void InitializeContext(CktXmlContext* context);

    CktXmlContext* GetContext() override;
    CktMap* GetMap() override;
    CktStyleGroupProperty* GetDefaultStyleGroupProperty() override;
    bool IsReadingReducedDataModel() override;
    bool IsDocumentDataModelObject(CktDataModelObject* object) override;
    bool IsValidView(uint32_t viewIndex) override;
    uint32_t GetViewsArraySize() override;
    void SetViewGroupPropertyForView(uint32_t viewIndex, CktMapViewGroupProperty* viewGroup) override;
    // With no selection to offer, CktDelta::SelectAppliedObject returns early, so deltas applied
    // under this host leave no selection behind.
    CktSelectionProperty* GetActiveViewSelectionProperty() override;
    // CktGroupDelta applies rollback deltas from the tail and rollforward deltas from the head, so
    // in an override that collects into such a group, the end chosen decides when the delta runs.
    void EmitRollbackDeltaToHead(CktDelta* delta) override;
    void EmitRollbackDeltaToTail(CktDelta* delta) override;
    CktDelta* GetLastEmittedRollbackDelta() override;
    void EmitRollforwardDeltaToHead(CktDelta* delta) override;
    void EmitRollforwardDeltaToTail(CktDelta* delta) override;
    CktDelta* GetLastEmittedRollforwardDelta() override;
    bool IsEmittingRollforwardDeltasEnabled() override;
    bool IsEmittingRollbackDeltasEnabled() override;
    bool IsCustomPropertyEmittingChangeRollbackDeltas(const CString& uri) override;
    bool IsCustomPropertyModifyingDocument(const CString& uri) override;
    CObject* CreateImageObject() override;
    CObject* CreateImageObject(const unsigned char* bytes, uint32_t count) override;
    CObject* CloneImageObject(CObject* image) override;
    CObject* GetUnknownImageObject() override;
    uint32_t GetImageObjectFileLength(CObject* image) override;
    void LoadImageObjectFromFile(CObject* image, CFile* file) override;
    void SaveImageObjectToFile(EktImageType type, CObject* image, CFile* file, bool flag) override;
    void GetImageObjectSize(CObject* image, float& width, float& height) override;
    // The static type of the first argument picks the overload: an image held as a CObject* goes
    // to the second one, whatever its run-time class.
    CObject* GetAlternateImage(CktImage* image, EktImageType& type) override;
    CObject* GetAlternateImage(CObject* image, EktImageType& type) override;
    CObject* GetLibraryImageObjectForChecksum(const CktCrc32& checksum) override;
    CString GetImageObjectName(CObject* image) override;
    bool IsSavingAlternateImages() override;
    void InitializeDrivers(CktDataModelObject* object, CAtlArray<CktDataModelObjectDriver*>& drivers) override;
    bool IsNativeSchemasWritingEnabled() override;
    bool IsForeignSchemasWritingEnabled() override;
    bool IsNativeSchemasReadingEnabled() override;
    bool IsForeignSchemasReadingEnabled() override;
    CObject* GetStockIconImageObjectForIconType(EktIconType type) override;
    CObject* GetUnknownCustomIconImageObject() override;
    bool IsClosing() override;

private:
    // Starts null, so there is no context to answer with until InitializeContext has been called.
    CktXmlContext* m_pContext = nullptr;
};
