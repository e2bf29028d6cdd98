// The requests that commands post to the main window in order to have the current object shown or named in its view.
#pragma once

#include "vu-ta/win/Message.h"

class DatabaseManager;
class PaneManager;

/// Answers `FrameShowItemMessage` and `FrameEditItemMessage`, and declines all else.
win::Result onViewRequest(const win::Message& message, PaneManager& panes, DatabaseManager& manager);
