// The document lifecycle, through which the application calls the map without knowing it.
#pragma once

class CktMapInternal {
public:
    virtual ~CktMapInternal() = default;

    virtual void BeforeDocumentInitialize() = 0;
    virtual void AfterDocumentInitialize() = 0;
    virtual void BeforeDocumentUninitialize() = 0;
    virtual void AfterDocumentUninitialize() = 0;
};
