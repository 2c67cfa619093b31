// The range of the objects of one class in the selection of a document's active view, and the
// line colour reading and writing that the format commands share over such a range.
#pragma once

#include <memory>

class CktColorCommand;
class CktDataModelRange;
class CktDocument;
class CktFormatColor;
struct CRuntimeClass;

class CktSelectedObjectsRange {
public:
    static std::unique_ptr<CktDataModelRange> Make(CktDocument* document, const CRuntimeClass* objectClass);
    // Automatic when the range follows the style, else the colour.
    static void ReadLineColor(CktColorCommand& colors, CktFormatColor& lineColor, CktFormatColor& defaultLineColor);
    // Automatic resets an own colour; any other kind sets its colour where it differs. Answers
    // whether the command received a change.
    static bool WriteLineColor(CktColorCommand& colors, const CktFormatColor& lineColor);
};
