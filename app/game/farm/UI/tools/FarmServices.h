#pragma once

#include "comm/FriendInterface.h"
#include "comm/HistoricalList.h"

// The friend service and the chat-history service as the farm's friend list calls them: the study
// circle's own, under the names the list uses.
using FarmFriendService = FriendInterface;
using FarmHistoryService = HistoricalList;
