// Changes the arrowheads ("ConnectionShape") at the start and the end of the relationships of a
// range; without a value it applies the ones the document's command state remembers.
#pragma once

#include "CktConnectionStyleProperty.h"
#include "CktDataModelRange.h"
#include "CktRangePropertyCommand.h"

class CktConnectionShapeCommand : public CktRangePropertyCommand<CktConnectionStyleProperty> {
public:
    explicit CktConnectionShapeCommand(CktDocument* document);
    CktConnectionShapeCommand(CktDocument* document, CktDataModelRange* range);
    CktConnectionShapeCommand(CktDocument* document, CktDataModelObject* object);
    ~CktConnectionShapeCommand() override;

    bool CanExecute() override;
    void Execute() override;

    EktConnectionShape GetStartShape();
    EktConnectionShape GetEndShape();
    void SetStartShape(EktConnectionShape shape);
    void SetEndShape(EktConnectionShape shape);
    void SetStartShapeDefault();
    void SetEndShapeDefault();
    bool IsStartShapeDefault();
    bool IsEndShapeDefault();

private:
    void Initialize();
    // The working copy of one end (0 start, 1 end), null when the range holds none.
    CktConnectionStyleProperty* GetEnd(uint32_t end);
    CktConnectionStyleProperty* EditEnd(uint32_t end);

    CktDataModelRange::CktIndexPath m_startPath;
    CktDataModelRange::CktIndexPath m_endPath;
    bool m_useRememberedValue = true;
    // Only the ends a setter touched are written back.
    bool m_endEdited[2] = {false, false};
};
