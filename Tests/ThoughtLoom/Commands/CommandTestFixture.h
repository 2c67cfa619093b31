// A map document with the program's default style and a map-view controller as its active view,
// with helpers that add named topics, select them, run commands and step through undo and redo.
#pragma once

#include "ApplicationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class CktCommand;
class CktDataModelObject;
class CktId;
class CktDocument;
class CktMapViewController;
class CktTopic;

class CktHostView;

class CktHostDocument;

namespace ThoughtLoomTest {

class CommandTestFixture : public ::testing::Test {
protected:
    CommandTestFixture();
    ~CommandTestFixture() override;
    void SetUp() override;
    void TearDown() override;
    // The map document in an initialised active map view; without a host the document decodes
    // its pictures itself (the test host makes stand-ins without a size).
    void SetUpDocument(CktHostDocument* host);

    // Takes the fixture's map view away, so that topics can be added before one shows them.
    void RemoveMapView();
    // Shows the map in a new active map view drawing into the host view, initialised and laid out.
    void ShowInMapView(CktHostView* host);

    // A new last sub-topic with the text.
    CktTopic* Add(CktTopic* parent, const char16_t* text);
    std::string Text(CktTopic* topic);
    // The topic's text labels, joined by commas.
    static std::string Labels(CktTopic* topic);
    // The topic's icons by stock type (0 for a custom icon), joined by commas.
    static std::string Icons(CktTopic* topic);
    // The topic and its sub-topics as "text(child,child)".
    std::string Tree(CktTopic* topic);
    // Undo and redo re-create objects: tests hold ids across them, never pointers.
    CktTopic* FindTopic(const CktId& id);
    // Makes the objects the whole selection of the active view.
    void Select(std::initializer_list<CktDataModelObject*> objects);
    // The map's XML without the views' selections, zoom factors and scroll positions (view state
    // that undo does not restore; undo selects what it restores instead) and without empty view
    // groups.
    std::string Xml();
    static std::string WithoutViewState(const std::string& xml);
    // Where two snapshots differ first, with some text around it; empty when they are equal.
    static std::string Difference(const std::string& expected, const std::string& actual);
    // Processes the command; answers whether the undo stack grew.
    bool Run(CktCommand* command);
    void Undo();
    void Redo();
    size_t UndoCount();
    // Runs the command and checks that undo gives the bytes before and redo the bytes after;
    // the check, when given, looks at the document right after the run.
    void RunAndCheckUndo(CktCommand* command, const std::function<void()>& check = {});

    CktTestHostDocument m_host;
    std::unique_ptr<CktDocument> m_document;
    std::unique_ptr<CktMapViewController> m_controller;
    CktTopic* m_central = nullptr;
};

}  // namespace ThoughtLoomTest
