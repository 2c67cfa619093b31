/*
 * Registers the state class for creation by the framework and defines its defaulted constructor
 * and destructor.
 */
#include "CktTopicShapeCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktTopicShapeCommandState, CktCommandState)

CktTopicShapeCommandState::CktTopicShapeCommandState() = default;

CktTopicShapeCommandState::~CktTopicShapeCommandState() = default;
