// Gives a newly inserted topic picture its natural size, limited to 76.2 mm on either side.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CString.h"

class CktUpdateImageSizeFromFileCommand : public CktObjectCollectionCommand {
public:
    static constexpr float kSizeLimit = 76.2f;

    CktUpdateImageSizeFromFileCommand(CktDocument* document, CktDataModelObject* object);
    ~CktUpdateImageSizeFromFileCommand() override;

    bool CanExecute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

    // The natural size within the limit, keeping its proportions.
    static void LimitSize(float& width, float& height);

private:
    CString m_fileText;
};
