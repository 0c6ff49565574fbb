// The render road without a window, for tests that run the proxy and the two roads in their
// own process: the parameter block, the filter record with its big-document extension, the
// filter window counted as ready (with no window), the run's call state cleared,
// magnification 1 and the preview flag set.
#pragma once
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "host/filter_record.h"

inline void EnterWindowlessRoad(FilterRecord &record, BigDocumentRecord &big)
{
    AllocateParameterBlock();
    gFilterRecord = &record;
    record.bigDocumentData = &big;
    gFilterWindow.window = nullptr;
    gFilterWindow.windowReady = 1;
    gFilterWindow.callState = &gFilterCallState;
    gFilterCallState = FilterCallState();
    gFilterState.magnification = 1;
    gFilterState.previewFlag = 1;
}

inline void LeaveWindowlessRoad()
{
    gFilterRecord = nullptr;
    gFilterWindow.windowReady = 0;
    gFilterWindow.callState = nullptr;
}
