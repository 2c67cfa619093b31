// Event 60: the application options changed.
#pragma once

#include "CktEvent.h"

class CktApplicationOptions;

// The options are stored as the base's plain CObject pointer, so a receiver has to cast GetObject
// back itself.
class CktApplicationOptionsModifiedEvent : public CktEvent {
    DECLARE_RUNTIME_CLASS(CktApplicationOptionsModifiedEvent)
public:
    explicit CktApplicationOptionsModifiedEvent(CktApplicationOptions* options);
    ~CktApplicationOptionsModifiedEvent() override;
};
