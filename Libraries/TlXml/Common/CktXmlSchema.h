// A schema held by a schema cache; the parser back end says what it holds.
#pragma once

class CktXmlSchema {
public:
    virtual ~CktXmlSchema();
};
