// A developer's view of a project: the scheduling values of every task as plain text.
#pragma once

#include "planstore/model/Handles.h"

#include <string>

/// The plan's tasks and then each resource with its own, depth first. Lines end in "\n".
std::wstring dumpProject(const CIRoot& root);
