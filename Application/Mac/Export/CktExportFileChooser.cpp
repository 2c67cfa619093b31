/*
 * Defines the chooser's virtual destructor, so implementations can be deleted through the
 * interface.
 */
#include "CktExportFileChooser.h"

CktExportFileChooser::~CktExportFileChooser() = default;
