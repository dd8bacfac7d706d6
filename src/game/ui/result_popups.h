#pragma once
// The popups that follow a won and a lost level.
#include "game/ui/popup/lose_popup.h"
#include "game/ui/popup/win_popup.h"
