#include "common/controls/BetterLookingButton.h"
