// The splitter of the views and the docking frame, whose bar has the colour that the user chose.
#pragma once

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Splitter.h"

class CCustomColorSplitter : public win::Splitter {
public:
    using Splitter::Splitter;

protected:
    HBRUSH barBrush() const override { return getUiResources().getBrush(UiColor::SplitterBar); }
};
